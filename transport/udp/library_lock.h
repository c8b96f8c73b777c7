#ifndef DRELKUDP_LIBRARY_LOCK_H
#define DRELKUDP_LIBRARY_LOCK_H

// The library-wide lock that keeps the window thread's passes over the
// transport apart from its teardown: held for as long as the object lives.
// It nests on one thread.
class LibraryLock {
 public:
  LibraryLock();
  ~LibraryLock();
  LibraryLock(const LibraryLock&) = delete;
  LibraryLock& operator=(const LibraryLock&) = delete;
};

#endif

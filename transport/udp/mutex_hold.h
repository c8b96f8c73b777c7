#ifndef DRELKUDP_MUTEX_HOLD_H
#define DRELKUDP_MUTEX_HOLD_H

#include <windows.h>

// Holds one of the workers' mutexes for as long as the object lives; the
// wait has no limit.
class MutexHold {
 public:
  explicit MutexHold(HANDLE mutex) : mutex(mutex) {
    WaitForSingleObject(mutex, INFINITE);
  }
  ~MutexHold() { ReleaseMutex(mutex); }
  MutexHold(const MutexHold&) = delete;
  MutexHold& operator=(const MutexHold&) = delete;

 private:
  HANDLE mutex;
};

#endif

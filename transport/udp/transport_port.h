#ifndef DRELKUDP_TRANSPORT_PORT_H
#define DRELKUDP_TRANSPORT_PORT_H

#include <cstdint>

// A worker of the transport that owns queues: it services the queues it
// handles and takes the finished work of its paired service. Addresses are
// node data as the transport's process sees it.
class TransportPort {
 public:
  // Finished work of the paired service (`index` is the pair's).
  virtual void Deliver(int32_t index, uint32_t data, uint32_t length,
                       uint32_t extra) = 0;
  // Works on the first node of a queue this port handles, which is not
  // empty.
  virtual void ServiceQueue(uint32_t queue) = 0;
  // After the two operations, so that they keep the first two slots.
  virtual ~TransportPort() = default;
};

#endif

#ifndef DRELKUDP_TRANSPORT_SERVICE_H
#define DRELKUDP_TRANSPORT_SERVICE_H

#include <cstdint>

// A worker of the transport that acts on the work of its paired port.
// Addresses are node data as the transport's process sees it.
class TransportService {
 public:
  virtual void Deliver(int32_t index, uint32_t data, uint32_t length,
                       uint32_t extra) = 0;
  // Does the work whose node data starts at `data`.
  virtual void Execute(uint32_t data, uint32_t length) = 0;
  // After the two operations, so that they keep the first two slots.
  virtual ~TransportService() = default;
};

#endif

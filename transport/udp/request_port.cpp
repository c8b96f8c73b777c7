#include "request_port.h"

#include "udp_transport.h"

namespace {

constexpr int32_t REQUEST_PORT_QUEUES = 3;

}  // namespace

RequestPort::RequestPort(UdpTransport* transport)
    : transport(transport),
      baseQueue(transport->AllocQueues(REQUEST_PORT_QUEUES)) {
  transport->SetQueueHandler(this, QueueNumber(2));
  transport->AllocNode(QueueNumber(0), REQUEST_BUFFER_SIZE);
  replyMutex = CreateMutexA(nullptr, FALSE, nullptr);
  requestMutex = CreateMutexA(nullptr, FALSE, nullptr);
}

void RequestPort::Deliver(int32_t, uint32_t, uint32_t, uint32_t) {
  // Not built yet: moving the executed request to the reply queue.
}

void RequestPort::ServiceQueue(uint32_t) {
  // Not built yet: executing the first request of the queue.
}

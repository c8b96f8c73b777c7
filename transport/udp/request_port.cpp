#include "request_port.h"

#include "mutex_hold.h"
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
  {
    MutexHold hold(replyMutex);
    transport->MoveNode(QueueNumber(2), QueueNumber(1));
  }
  transport->WakeUp();
}

void RequestPort::ServiceQueue(uint32_t queue) {
  MutexHold hold(requestMutex);
  transport->WalkQueueChains();
  uint32_t used = 0;
  uint32_t record = transport->PeekNode(queue, &used);
  // The executor gets the node's capacity as the record's length: a request
  // may use its whole node, and nothing is read or written past it.
  transport->RouteRequest(this, record, transport->NodeCapacity(queue));
}

#ifndef NODVXD_QUEUE_NUMBERS_H
#define NODVXD_QUEUE_NUMBERS_H

#include <cstdint>

// The node device's 64 queues and the roles the transport gives them.
constexpr uint32_t QUEUE_COUNT = 64;

constexpr uint32_t SOCKET_SLOT_COUNT = 20;
constexpr uint32_t RECV_QUEUE_FIRST = 0;    // + slot: received datagrams
constexpr uint32_t SEND_QUEUE_FIRST = 20;   // + slot: datagrams to send
constexpr uint32_t SPARE_QUEUE = 40;
constexpr uint32_t SOCKET_TABLE_QUEUE = 41;
constexpr uint32_t SEND_TRANSIT_QUEUE = 42;
constexpr uint32_t RECV_STAGING_QUEUE = 43;
constexpr uint32_t REQUEST_BUFFER_QUEUE = 44;  // the request node, idle
constexpr uint32_t REPLY_QUEUE = 45;           // executed requests
constexpr uint32_t REQUEST_QUEUE = 46;         // requests waiting
constexpr uint32_t POOL_QUEUE_FIRST = 58;      // + size class: free nodes
constexpr uint32_t POOL_CLASS_COUNT = 6;

#endif

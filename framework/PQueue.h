#pragma once
// A small priority queue of numbered work messages: higher priority first, first in first out
// among equal priorities. Each dequeued message is handed to the queue's event.
#include "engine/Event.h"

#include <string>
#include <vector>

namespace Mv {

struct PQMessage {
    int id = 0;
    int priority = 0;
    std::string tag;
    bool handled = false;

    PQMessage() = default;
    PQMessage(int id_, int priority_, std::string tag_ = {}, bool handled_ = false)
        : id(id_), priority(priority_), tag(std::move(tag_)), handled(handled_) {}
};

class PQueue {
public:
    // Handler: (the queue, the message by reference; the handler may set handled).
    using OnPQMessage = engine::Event<PQueue&, PQMessage&>;

    int id = 0;
    std::string name;
    OnPQMessage eventMessage;

    void EnQueue(const PQMessage& message);
    // False when empty; else removes the head, raises eventMessage and returns its handled flag.
    bool DeQueue();
    void Clear() { queue.clear(); }
    size_t Count() const { return queue.size(); }
    const std::vector<PQMessage>& Messages() const { return queue; }

private:
    std::vector<PQMessage> queue;
};

} // namespace Mv

#include "framework/PQueue.h"

namespace Mv {

void PQueue::EnQueue(const PQMessage& message) {
    // After the last message whose priority is at least the new one's; else at the head.
    size_t position = 0;
    for (size_t i = queue.size(); i > 0; --i) {
        if (queue[i - 1].priority >= message.priority) {
            position = i;
            break;
        }
    }
    queue.insert(queue.begin() + static_cast<std::ptrdiff_t>(position), message);
}

bool PQueue::DeQueue() {
    if (queue.empty()) return false;
    PQMessage message = queue.front();
    queue.erase(queue.begin());
    if (!eventMessage.Empty()) eventMessage.Invoke(*this, message);
    return message.handled;
}

} // namespace Mv

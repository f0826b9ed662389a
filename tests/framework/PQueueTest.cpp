// The home message queue.
#include "framework/PQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Drives a priority queue that raises eventMessage as a message leaves it. The first test records
// the ids in the order raised; the second checks what DeQueue and Count report.
TEST(PQueueTest, HigherPriorityFirstAndFirstInFirstOutAmongEquals) {
    Mv::PQueue q;
    std::vector<int> order;
    q.eventMessage.Add(&order, [&](Mv::PQueue&, Mv::PQMessage& m) { order.push_back(m.id); });
    q.EnQueue({1, 999});
    q.EnQueue({2, 301});
    q.EnQueue({3, 100});
    q.EnQueue({4, 301});
    q.EnQueue({5, 1000}); // above all: head
    q.EnQueue({6, 1});    // below all: tail
    // DeQueue reports whether the message was handled, and this subscriber never sets that flag,
    // so Count() keeps the loop going until the queue is empty.
    while (q.DeQueue() || q.Count() > 0) {
    }
    EXPECT_THAT(order, ::testing::ElementsAre(5, 1, 2, 4, 3, 6));
}

TEST(PQueueTest, HandledFlagEmptyQueueAndClear) {
    Mv::PQueue q;
    EXPECT_FALSE(q.DeQueue());
    int raised = 0;
    q.eventMessage.Add(&q, [&](Mv::PQueue&, Mv::PQMessage& m) {
        ++raised;
        m.handled = m.id == 7;
    });
    q.EnQueue({7, 1});
    q.EnQueue({8, 1});
    EXPECT_TRUE(q.DeQueue());
    EXPECT_FALSE(q.DeQueue());
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(q.Count(), 0u) << "a message is removed whether handled or not";

    Mv::PQueue silent;
    silent.EnQueue({1, 1, "tag", true});
    EXPECT_TRUE(silent.DeQueue()) << "without a subscriber the enqueued flag comes back";
    silent.EnQueue({2, 1});
    silent.Clear();
    EXPECT_FALSE(silent.DeQueue());
}

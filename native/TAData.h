#pragma once
// The analytics data model, as far as the start-up uses it: the login and the launch event.
#include <string>

class TAData {
public:
    struct Event {
        // Sent when the stored integer "NeedSendTaData" is 1; otherwise nothing happens.
        struct app_launch {
            bool is_first_launch = false;
        };
        static void Send(const app_launch& event);
    };

    // The process's one record (the data store hands it out as its taData).
    static TAData& Shared();

    // Loads the analytics account id when it is still empty.
    void Login();
};

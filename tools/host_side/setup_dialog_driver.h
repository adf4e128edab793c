// Enters the operator's data into the module's setup dialog the way a person would, from a
// second thread while the host's thread sits in the dialog: it finds the dialog by its caption
// among the host thread's windows, puts the texts into the name and number fields, presses OK.
#pragma once

#include "platform/com.h"

#include <atomic>
#include <string>
#include <thread>

class SetupDialogDriver {
public:
    // Starts watching the calling thread's windows for the dialog.
    SetupDialogDriver(std::string name, std::string number);
    ~SetupDialogDriver();
    SetupDialogDriver(const SetupDialogDriver&) = delete;
    SetupDialogDriver& operator=(const SetupDialogDriver&) = delete;

    // Call once the dialog has returned: stops the watch; true when OK was pressed on it.
    bool Finish();

private:
    void Drive();

    const std::string name_, number_;
    const DWORD hostThread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> pressedOk_{false};
    std::thread thread_;
};

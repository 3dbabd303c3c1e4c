/*
 * Runs a nested message loop on the calling thread's queue, testing the caller's end condition
 * only between messages, before each fetch.
 */
#include "platform/win/ModalLoop.h"

#include "platform/win/Desktop.h"
#include "platform/win/WinApi.h"

ModalEnd ModalLoop::run(const std::function<bool()>& ended)
{
    std::shared_ptr<MessageQueue> queue = Desktop::currentQueue();
    QMSG qmsg;
    while (!ended()) {
        if (!WinGetMsg(0, &qmsg, NULLHANDLE, 0, 0)) {
            queue->post(qmsg);
            return ModalEnd::Quit;
        }
        WinDispatchMsg(0, &qmsg);
    }
    return ModalEnd::Ended;
}

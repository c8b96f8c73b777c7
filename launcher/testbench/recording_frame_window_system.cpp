/*
 * Each call appends one line to journal, so a test can check the order in which the frame's
 * handlers call the window system. Every call then answers from a public field the test set
 * beforehand: creation results, the thread handle and the wait outcome. startThread also keeps the
 * entry it was given and the g_hFrameWnd value at that moment.
 */
#include "recording_frame_window_system.h"

#include "hex_text.h"
#include "launch_thread.h"

// Setting frameCreated, statusBarCreated or indicatorsSet to false makes that step fail, so a test
// can follow the handler's failure path.
bool RecordingFrameWindowSystem::createFrame() {
  journal.push_back("createFrame");
  return frameCreated;
}

bool RecordingFrameWindowSystem::createStatusBar() {
  journal.push_back("createStatusBar");
  return statusBarCreated;
}

bool RecordingFrameWindowSystem::setIndicators() {
  journal.push_back("setIndicators");
  return indicatorsSet;
}

intptr_t RecordingFrameWindowSystem::sendToSelf(uint32_t message,
                                                uintptr_t wParam,
                                                intptr_t lParam) {
  // lParam is read as a C string, so every message sent through here must carry text. Message 5,
  // wParam 1 and text abc give the line "send 5 1 abc".
  journal.push_back("send " + std::to_string(message) + " " +
                    std::to_string(wParam) + " " +
                    reinterpret_cast<const char*>(lParam));
  return 0;
}

void RecordingFrameWindowSystem::postToSelf(uint32_t message, uintptr_t wParam,
                                            intptr_t lParam) {
  // Unlike send, a posted lParam is written as a decimal number and is never dereferenced.
  journal.push_back("post " + std::to_string(message) + " " +
                    std::to_string(wParam) + " " + std::to_string(lParam));
}

void RecordingFrameWindowSystem::setTitle(const char* text) {
  journal.push_back(std::string("title ") + text);
}

void RecordingFrameWindowSystem::setStatusText(const char* text) {
  journal.push_back(std::string("status ") + text);
}

void RecordingFrameWindowSystem::showPicture(intptr_t value) {
  // Written in hex without a prefix, so 255 gives "showPicture ff".
  journal.push_back("showPicture " + HexText(value));
}

void RecordingFrameWindowSystem::showNormal() {
  journal.push_back("showNormal");
}

void RecordingFrameWindowSystem::centreOnDesktop() {
  journal.push_back("centreOnDesktop");
}

void RecordingFrameWindowSystem::messageBox(const char* text,
                                            const char* caption) {
  // A null caption is written as "(app)", so a null caption is handled here.
  journal.push_back(std::string("box ") + (caption ? caption : "(app)") + ": " +
                    text);
}

ThreadHandle RecordingFrameWindowSystem::startThread(ThreadEntry entry) {
  journal.push_back("startThread");
  startedEntry = entry;
  // This holds g_hFrameWnd as it stood when the thread was started, so a test can check the frame
  // handle was published before that.
  frameWindowAtStart = g_hFrameWnd;
  return thread;
}

ThreadWait RecordingFrameWindowSystem::waitForThread(ThreadHandle waited,
                                                     uint32_t milliseconds) {
  // With the default handle and 5000 ms this gives "wait 7ead 5000". The result is the wait field,
  // ENDED unless the test changes it.
  journal.push_back("wait " + HexText(reinterpret_cast<uintptr_t>(waited)) +
                    " " + std::to_string(milliseconds));
  return wait;
}

void RecordingFrameWindowSystem::defaultSysCommand(uint32_t command,
                                                   intptr_t lParam) {
  // The command is written in hex and lParam in decimal, so 0xF060 with 0 gives "defaultSysCommand
  // f060 0".
  journal.push_back("defaultSysCommand " + HexText(command) + " " +
                    std::to_string(lParam));
}

void RecordingFrameWindowSystem::defaultClose() {
  journal.push_back("defaultClose");
}

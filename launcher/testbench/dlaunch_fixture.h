#ifndef DLAUNCH_DLAUNCH_FIXTURE_H
#define DLAUNCH_DLAUNCH_FIXTURE_H

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dlaunch_process.h"

// For the tests of the real dlaunch.exe: sets up the stand-in transport
// library (stand_ins/stand_in_transport.cpp) through the environment, with
// a journal and a hold file of the test's own, and reads the journal back.
class DlaunchFixture : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A variable of the stand-in's; an empty value removes it.
  void setStandIn(const char* name, const std::string& value);
  // GameDLLInit does not return until releaseGame().
  void holdGame();
  void releaseGame();
  // The stand-in's journal lines so far.
  std::vector<std::string> journal() const;
  // dlaunch with the stand-in game running: its frame, once the launch
  // thread's title and status text have arrived.
  HWND startGame(const std::string& program = "dlaunch.exe");
  // Lets the game end; dlaunch's exit code.
  DWORD endGame();
  // Pane 0 of the frame's status bar.
  static std::string statusText(HWND frame);
  static HWND statusBar(HWND frame);

  // The path of a stand-in transport library beside the tests.
  static std::string library(const char* name = "stand_in_transport.dll");
  // The window handle as the stand-in writes it.
  static std::string handleText(HWND window);

  static const DWORD RUN_LIMIT = 20000;

  DlaunchProcess dlaunch;

 private:
  std::string journalPath;
  std::string holdPath;
};

#endif

#include "platform/scripted/scripted.h"

#include <gtest/gtest.h>

namespace mc {
namespace {

TEST(ScriptedPump, RunsPostedAndScheduledEventsAtTheirCall) {
  ScriptedPump pump;
  std::vector<std::string> log;
  pump.PostAt(3, [&] { log.push_back("third"); });
  pump.Post([&] {
    log.push_back("first");
    pump.Post([&] { log.push_back("posted by a handler"); });
  });
  pump.DoEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  pump.DoEvents();
  pump.DoEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "posted by a handler", "third"}));
  EXPECT_TRUE(pump.Idle());
}

TEST(ScriptedPump, HandlersMayPumpAgain) {
  ScriptedPump pump;
  int inner_calls = 0;
  pump.Post([&] {
    pump.PostAt(2, [&] { ++inner_calls; });
    pump.DoEvents();  // a nested loop's pump
  });
  pump.DoEvents();
  EXPECT_EQ(inner_calls, 1);
  EXPECT_EQ(pump.Calls(), 2);
}

TEST(ScriptedKeys, HeldKeysHaveTheHeldBitAndScriptsRunPollByPoll) {
  ScriptedKeys keys;
  keys.Hold(vk::kUp);
  EXPECT_TRUE(IsKeyHeld(keys, vk::kUp));
  EXPECT_LT(keys.GetKeyState(vk::kUp), 0);
  EXPECT_FALSE(IsKeyHeld(keys, vk::kDown));
  keys.ScriptPolls(vk::kLeft, {true, false, true});
  EXPECT_TRUE(IsKeyHeld(keys, vk::kLeft));
  EXPECT_FALSE(IsKeyHeld(keys, vk::kLeft));
  EXPECT_TRUE(IsKeyHeld(keys, vk::kLeft));
  EXPECT_FALSE(IsKeyHeld(keys, vk::kLeft));  // script spent: nothing held
  EXPECT_EQ(keys.Polls(vk::kLeft), 4);
}

TEST(ScriptedMessageBoxes, AnswersFromTheListAndRecordsEachBox) {
  ScriptedMessageBoxes boxes;
  boxes.Answer(mb::kYes);
  EXPECT_EQ(boxes.MsgBox("Hello", mb::kInformation, ""), mb::kOk);  // keeps the answer for the question
  EXPECT_EQ(boxes.MsgBox("Again?", mb::kYesNo + mb::kQuestion, "Level Complete"), mb::kYes);
  EXPECT_EQ(boxes.MsgBox("Again?", mb::kYesNo + mb::kQuestion, "Level Complete"), mb::kNo);
  EXPECT_EQ(boxes.MsgBox("Bye", mb::kInformation, ""), mb::kOk);
  ASSERT_EQ(boxes.Shown().size(), 4u);
  EXPECT_EQ(boxes.Shown()[3].style, 64);
}

}  // namespace
}  // namespace mc

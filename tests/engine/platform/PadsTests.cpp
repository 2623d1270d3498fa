/*
 * Drives InitPads and PollPads against a fake pad service, then once against SDL with a virtual
 * controller. Connected pads are read on every poll, while absent ones are read only when a shared
 * countdown runs out. Results land in the g_Pad globals, which outlive a test, so a test that
 * polls calls InitPads first.
 */
#include "engine/platform/Pads.h"

#include "host/VirtualPads.h"

#include <gtest/gtest.h>

namespace {

class PadsTest : public ::testing::Test {
protected:
    void SetUp() override { host::InstallFakePads(&fake); }
    // The fake is a member of the fixture, so it is taken out before the fixture dies. This also
    // lets the SDL test below reach the real service.
    void TearDown() override { host::InstallFakePads(nullptr); }
    void Poll(int times) {
        for (int i = 0; i < times; ++i) PollPads();
    }
    host::FakePads fake;
};

TEST_F(PadsTest, AbsentPadsAreProbedOnThe201stPollAndThenEvery200) {
    InitPads();
    EXPECT_EQ(g_PadProbeCountdown, 200);
    EXPECT_EQ(fake.readCount[2], 1);
    fake.connected[2] = true;

    // InitPads has already read each pad once. The countdown of 200 then uses up 200 polls, and
    // the next one reads the absent pads.
    Poll(200);
    EXPECT_EQ(fake.readCount[2], 1);
    EXPECT_FALSE(g_PadConnected[2]);
    Poll(1);
    EXPECT_EQ(fake.readCount[2], 2);
    EXPECT_EQ(fake.readCount[0], 2);
    EXPECT_TRUE(g_PadConnected[2]);

    // Pad 2 is now read every poll; the others are probed again on poll 401.
    Poll(199);
    EXPECT_EQ(fake.readCount[0], 2);
    Poll(1);
    EXPECT_EQ(fake.readCount[0], 3);
    // Two reads up to poll 201, then one on each of polls 202 to 401.
    EXPECT_EQ(fake.readCount[2], 2 + 200);
}

TEST_F(PadsTest, CountdownStandsStillWhileAllPadsAreThere) {
    for (bool& connected : fake.connected) connected = true;
    InitPads();
    Poll(500);
    EXPECT_EQ(g_PadProbeCountdown, 200);
    for (int pad = 0; pad < host::kPadCount; ++pad) EXPECT_EQ(fake.readCount[pad], 501);
}

TEST_F(PadsTest, PadPluggedInIsFoundWhileAnEarlierSlotStaysEmpty) {
    InitPads();
    Poll(50);
    fake.connected[1] = true;
    fake.states[1].gamepad.buttons = host::kPadStart;
    Poll(150);
    EXPECT_FALSE(g_PadConnected[1]);
    Poll(1);  // the probe
    EXPECT_TRUE(g_PadConnected[1]);
    // Finding pad 1 with slot 0 still empty shows that the probe goes past an absent pad.
    EXPECT_FALSE(g_PadConnected[0]);
    // Its state is stored from the next poll on.
    EXPECT_EQ(g_PadCurrent[1].gamepad.buttons, 0);
    Poll(1);
    EXPECT_EQ(g_PadCurrent[1].gamepad.buttons, host::kPadStart);
    EXPECT_EQ(g_PadPrevious[1].gamepad.buttons, 0);
}

TEST_F(PadsTest, UnpluggedPadKeepsItsStatesSoNoNewPressIsSeen) {
    fake.connected[0] = true;
    InitPads();
    fake.states[0].gamepad.buttons = host::kPadA;
    fake.states[0].gamepad.thumbLeftX = 20000;
    // The first poll fills current and the second passes it on to previous, so both hold A.
    Poll(2);
    EXPECT_EQ(g_PadCurrent[0].gamepad.buttons, host::kPadA);
    EXPECT_EQ(g_PadPrevious[0].gamepad.buttons, host::kPadA);

    fake.connected[0] = false;
    // The cleared state must not reach the records: current and previous both stay at A, so
    // comparing them shows no change.
    fake.states[0] = PadState();
    Poll(3);
    EXPECT_FALSE(g_PadConnected[0]);
    EXPECT_EQ(g_PadCurrent[0].gamepad.buttons, host::kPadA);
    EXPECT_EQ(g_PadPrevious[0].gamepad.buttons, host::kPadA);
    EXPECT_EQ(g_PadCurrent[0].gamepad.thumbLeftX, 20000);
}

TEST_F(PadsTest, VibrationGoesToPresentPadsOnly) {
    fake.connected[1] = true;
    EXPECT_TRUE(host::SetPadVibration(1, 40000, 0));
    EXPECT_EQ(fake.leftMotor[1], 40000);
    EXPECT_FALSE(host::SetPadVibration(0, 40000, 0));
    // Keyboard players have controller ids 4 and 5: refused quietly.
    EXPECT_FALSE(host::SetPadVibration(4, 40000, 0));
    EXPECT_FALSE(host::SetPadVibration(-1, 40000, 0));
    // The fake counts calls, including the three that were refused.
    EXPECT_EQ(fake.vibrationCount, 4);
}

// The real service over SDL, with a virtual controller plugged in and out.
TEST(PadsVirtual, ControllerStateReachesTheRecordAndUnplugKeepsIt) {
    const int handle = host::AttachVirtualPad();
    ASSERT_GE(handle, 0);
    InitPads();
    ASSERT_TRUE(g_PadConnected[0]);
    EXPECT_FALSE(g_PadConnected[1]);

    host::SetVirtualPadButtons(handle, host::kPadA | host::kPadDpadLeft | host::kPadStart, true);
    host::SetVirtualPadAxis(handle, host::VirtualPadAxis::LeftY, -32768);  // pushed fully up
    host::SetVirtualPadAxis(handle, host::VirtualPadAxis::LeftX, 13108);
    host::SetVirtualPadAxis(handle, host::VirtualPadAxis::RightY, 32767);  // fully down
    host::SetVirtualPadAxis(handle, host::VirtualPadAxis::RightTrigger, 32767);
    host::SetVirtualPadAxis(handle, host::VirtualPadAxis::LeftTrigger, -32768);  // released
    PollPads();
    const host::GamepadState& state = g_PadCurrent[0].gamepad;
    EXPECT_EQ(state.buttons, host::kPadA | host::kPadDpadLeft | host::kPadStart);
    // The virtual stick's y axis grows downwards and the record's upwards, so the sign flips.
    // -32768 has no positive 16-bit counterpart and ends at 32767, while 32767 simply becomes
    // -32767.
    EXPECT_EQ(state.thumbLeftY, 32767);
    EXPECT_EQ(state.thumbLeftX, 13108);
    EXPECT_EQ(state.thumbRightY, -32767);
    // The trigger's full axis range, -32768 to 32767, maps to 0 to 255.
    EXPECT_EQ(state.rightTrigger, 255);
    EXPECT_EQ(state.leftTrigger, 0);
    const uint32_t packet = g_PadCurrent[0].packetNumber;
    PollPads();
    EXPECT_EQ(g_PadCurrent[0].packetNumber, packet);  // nothing changed

    EXPECT_TRUE(host::SetPadVibration(0, 50000, 0));
    EXPECT_EQ(host::GetVirtualPadRumble(handle), 50000);

    host::DetachVirtualPad(handle);
    PollPads();
    EXPECT_FALSE(g_PadConnected[0]);
    EXPECT_EQ(g_PadCurrent[0].gamepad.buttons, host::kPadA | host::kPadDpadLeft | host::kPadStart);
    EXPECT_FALSE(host::SetPadVibration(0, 50000, 0));
}

}  // namespace

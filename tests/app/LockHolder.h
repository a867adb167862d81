#pragma once
// The lock tests start this test program again as a second process: with
// TALLYHAWK_TEST_LOCK_DIR set it takes the program's lock in that folder, says "held" or
// "refused" on stdout, and (when held) waits until it is killed. With
// TALLYHAWK_TEST_HOLD_DATABASE and TALLYHAWK_TEST_HOLD_INNINGS set it holds that innings of that
// database as a scoring workstation does, says "held" or "refused", and waits until killed.
namespace th::test {
void runLockHolderIfAsked();
}

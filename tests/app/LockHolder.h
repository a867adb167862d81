#pragma once
// The lock tests start this test program again as a second process: with
// TALLYHAWK_TEST_LOCK_DIR set it takes the program's lock in that folder, says "held" or
// "refused" on stdout, and (when held) waits until it is killed.
namespace th::test {
void runLockHolderIfAsked();
}

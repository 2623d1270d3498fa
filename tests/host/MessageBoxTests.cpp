/*
 * Checks that, with the dialog variable unset, a message box becomes one "caption: text" line on
 * standard error.
 */
#include "host/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(MessageBox, WritesCaptionAndTextToStandardErrorWithoutADialog) {
    unsetenv("OSTRAVEL_DIALOGS");
    ::testing::internal::CaptureStderr();
    host::ShowMessageBox("Loading Failed", "data/x.vmsh");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Loading Failed: data/x.vmsh\n");
}

}  // namespace

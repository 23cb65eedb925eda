// The handle owner, the log classes and the error code table.
#include <cerrno>
#include <type_traits>

#include "tests/support/file_test_support.h"
#include "graywick/handle_class.h"
#include "graywick/log_class.h"
#include "platform/win32/seams.h"

namespace {

// Pins the numeric error codes and checks how the handle owner and the log classes give up their
// handles. OpenHeld supplies real handles and doubles as the probe for whether a file is still
// held. Seam failures make a system close fail on demand.
TEST(ErrorCodeTest, CodesAreOneByteWithFixedValues) {
    static_assert(sizeof(ErrorCodeNum) == 1);
    const std::pair<ErrorCodeNum, int> table[] = {
        {ErrBadArgument, 5}, {ErrInitialize, 8}, {ErrOpen, 10},       {ErrClose, 11},
        {ErrSize, 12},       {ErrSeek, 14},      {ErrWrite, 15},      {ErrRead, 17},
        {ErrMakeFolder, 19}, {ErrNoPath, 25},    {ErrEditorOpen, 31},
    };
    for (const auto& [code, value] : table) {
        EXPECT_EQ(static_cast<int>(code), value);
    }
}

using HandleLogTest = FileClassTest;

// Share mode 0 makes a second open of the name fail while the first handle lives; OPEN_ALWAYS
// creates the file if it is missing.
HANDLE OpenHeld(const std::string& name) {
    return CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST_F(HandleLogTest, HandleClassClosesItsHandle) {
    {
        graywick::HandleClass owner;
        EXPECT_EQ(owner.handle, INVALID_HANDLE_VALUE);
        owner.handle = OpenHeld(Name("h.txt"));
        ASSERT_NE(owner.handle, INVALID_HANDLE_VALUE);
        EXPECT_EQ(OpenHeld(Name("h.txt")), INVALID_HANDLE_VALUE);
    }
    const HANDLE again = OpenHeld(Name("h.txt"));
    EXPECT_NE(again, INVALID_HANDLE_VALUE);
    CloseHandle(again);
}

TEST_F(HandleLogTest, LogCloseReportsAFailedCloseAndKeepsTheHandle) {
    graywick::LogClass log;
    EXPECT_EQ(log.handle, INVALID_HANDLE_VALUE);
    // With no handle held, Close does nothing and throws nothing.
    EXPECT_EQ(Thrown([&] { log.Close(); }), std::nullopt);

    const HANDLE held = OpenHeld(Name("log.txt"));
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    log.handle = held;
    win32seams::FailCall(win32seams::Call::Close, EIO);
    EXPECT_EQ(Thrown([&] { log.Close(); }), ErrClose);
    // The handle stays in place after the failure, so it is not lost and can be closed later.
    EXPECT_EQ(log.handle, held);
    // The destructor closes it without a failure planned.
}

TEST(KesmLogTest, TheGlobalLogHoldsNoHandle) {
    EXPECT_EQ(KesmLog.handle, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Thrown([] { KesmLog.Close(); }), std::nullopt);
}

}  // namespace

// main() for window tests: one application object for the whole run, on
// Qt's offscreen platform unless another is asked for. After every test the
// application forgets its forms, main form and end request.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/vcl/application.h"
#include "platform/vcl/translation.h"
#include "resources/resources.h"

namespace {

class ResetApplicationAfterEachTest : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        if (vcl::Application) vcl::Application->ResetForNextRun();
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    vcl::TApplication application(argc, argv);
    // In English when the locale asks for it, as the program is.
    vcl::InstallEnglishTexts(EnglishTexts().data, EnglishTexts().size);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetApplicationAfterEachTest);
    return RUN_ALL_TESTS();
}

// The language a locale asks for, and texts composed from a translated
// pattern.
#include <gtest/gtest.h>

#include "platform/vcl/translation.h"

namespace {

using vcl::TLanguage;

TEST(LanguageOfLocale, EnglishOnlyWhenTheLocaleNamesEnglishBeforeJapanese) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        TLanguage expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, TLanguage::Japanese},
        {"", "", "", "", TLanguage::Japanese},
        {nullptr, nullptr, nullptr, "C", TLanguage::Japanese},
        {nullptr, nullptr, nullptr, "C.UTF-8", TLanguage::Japanese},
        {nullptr, nullptr, nullptr, "POSIX", TLanguage::Japanese},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", TLanguage::Japanese},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", TLanguage::Japanese},
        {nullptr, nullptr, nullptr, "en_US.UTF-8", TLanguage::English},
        {nullptr, nullptr, nullptr, "en", TLanguage::English},
        {nullptr, nullptr, nullptr, "en_GB@euro", TLanguage::English},
        {nullptr, nullptr, nullptr, "eng", TLanguage::Japanese},
        // LC_ALL before LC_MESSAGES before LANG.
        {nullptr, "ja_JP.UTF-8", nullptr, "en_US.UTF-8", TLanguage::Japanese},
        {nullptr, nullptr, "en_US.UTF-8", "ja_JP.UTF-8", TLanguage::English},
        {nullptr, "", "ja_JP.UTF-8", "en_US.UTF-8", TLanguage::Japanese},
        // LANGUAGE is a list, read first, unless the locale is C.
        {"en:ja", nullptr, nullptr, "ja_JP.UTF-8", TLanguage::English},
        {"ja:en", nullptr, nullptr, "en_US.UTF-8", TLanguage::Japanese},
        {"de:en_GB:ja", nullptr, nullptr, "de_DE.UTF-8", TLanguage::English},
        {"fr", nullptr, nullptr, "en_US.UTF-8", TLanguage::English},
        {"en", nullptr, nullptr, "C", TLanguage::Japanese},
        {"en", nullptr, nullptr, nullptr, TLanguage::Japanese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language ? c.language : "-") + " " + (c.lcAll ? c.lcAll : "-") +
                     " " + (c.lcMessages ? c.lcMessages : "-") + " " + (c.lang ? c.lang : "-"));
        EXPECT_EQ(vcl::LanguageOfLocale(c.language, c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}

// In Japanese (the tests' locale) the composed text is the bytes of the
// pattern and its arguments, each argument taken as it stands.
TEST(TrFormat, ReplacesEachPlaceOnceWithItsArgument) {
    EXPECT_EQ(vcl::TrFormat("「%1」を登録しました。", {"%2"}), "「%2」を登録しました。");
    EXPECT_EQ(vcl::TrFormat("%1と%2", {"表", "示"}), "表と示");
    EXPECT_EQ(vcl::TrFormat("100%", {}), "100%");
    EXPECT_EQ(vcl::TrFormat("%3", {"a"}), "%3");
    EXPECT_EQ(vcl::Tr("全般"), "全般");
}

}  // namespace

/*
 * Tests the gettext wrapper against a compiled test catalogue: the fixture saves locale, LANGUAGE
 * and the domain binding, then switches to a UTF-8 locale and German. The tests check single
 * lookups, plural choice, and falling back to the English text when an entry or a whole catalogue
 * is missing.
 */
#include <gtest/gtest.h>

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/mygettext.h"
#include "../support/paths.h"

namespace tavro {
namespace {

// Binds the domain to the compiled test catalogue in German for one test and
// puts locale, LANGUAGE and the binding back afterwards.
class Translation : public ::testing::Test {
protected:
    // State is saved before anything changes, so TearDown can restore it even when the UTF-8
    // locale is missing and the test is skipped.
    void SetUp() override {
        const char* loc = std::setlocale(LC_ALL, nullptr);
        savedLocale_ = loc ? loc : "C";
        if (const char* l = std::getenv("LANGUAGE")) savedLanguage_ = l;
        // Passing null only asks for the current binding and leaves it unchanged.
        const char* dir = bindtextdomain(TEXT_DOMAIN, nullptr);
        savedDir_ = dir ? dir : "";
        if (!std::setlocale(LC_ALL, "C.UTF-8")) GTEST_SKIP() << "no UTF-8 locale";
        useLanguage("de");
    }
    void TearDown() override {
        if (savedLanguage_) ::setenv("LANGUAGE", savedLanguage_->c_str(), 1);
        else ::unsetenv("LANGUAGE");
        std::setlocale(LC_ALL, savedLocale_.c_str());
        // An empty saved directory means no binding was reported, so the test's binding is left in
        // place.
        if (!savedDir_.empty()) bindtextdomain(TEXT_DOMAIN, savedDir_.c_str());
    }
    // Rebinding makes gettext drop the translations it has cached.
    static void useLanguage(const char* lang) {
        ::setenv("LANGUAGE", lang, 1);
        bindTextDomain(testing_support::buildDir() + "/tests/locale");
    }

private:
    std::string savedLocale_, savedDir_;
    std::optional<std::string> savedLanguage_;
};

TEST_F(Translation, CatalogueEntriesAndMissingOnes) {
    EXPECT_EQ(_("Ace"), "Ass");
    EXPECT_EQ(_(std::string("Queen")), "Dame");
    EXPECT_EQ(_("Jack"), "Jack");
    EXPECT_EQ(_("%d point"), "%d point");
    EXPECT_EQ(_(""), "");  // not the catalogue's header
    EXPECT_EQ(n_("Ace"), std::string("Ace"));
}

TEST_F(Translation, PluralForms) {
    struct Case { const char* singular; const char* plural; unsigned long n; const char* result; };
    // Only the card entry has German plural forms. Point falls back to English, where n of 1 picks
    // the singular and 0 or 5 pick the plural.
    const Case cases[] = {
        {"%d card", "%d cards", 0, "%d Karten"},
        {"%d card", "%d cards", 1, "%d Karte"},
        {"%d card", "%d cards", 2, "%d Karten"},
        {"%d point", "%d points", 0, "%d points"},
        {"%d point", "%d points", 1, "%d point"},
        {"%d point", "%d points", 5, "%d points"},
        {"", "many", 1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ungettext(c.singular, c.plural, c.n), c.result) << c.singular << c.n;
}

TEST_F(Translation, WithoutCatalogueTextsStayEnglish) {
    // With no French catalogue, English plural rules apply: only n of 1 takes the singular.
    useLanguage("fr");
    EXPECT_EQ(_("Ace"), "Ace");
    EXPECT_EQ(ungettext("%d card", "%d cards", 0), "%d cards");
    EXPECT_EQ(ungettext("%d card", "%d cards", 1), "%d card");
    EXPECT_EQ(ungettext("%d card", "%d cards", 2), "%d cards");
}

}  // namespace
}  // namespace tavro

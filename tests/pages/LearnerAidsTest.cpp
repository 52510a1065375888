// The learner's aids on the page: the stored transcription shown as HTML, the words beside
// the labels of the forms table, and the page saved as one file.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Ids.h"
#include "pages/LearnerLabels.h"
#include "pages/StandalonePage.h"
#include "pages/Transcription.h"
#include "pages/VerbPageTexts.h"

namespace quilmora::pages {
namespace {

// The stored text holds two spellings parted by a bar, Latin first, and the flag picks one. A
// capital marks the stressed vowel: Latin "A" comes out as the single letter &aacute;, while
// Cyrillic \xC0 becomes the small letter &#1072; followed by the combining accent &#769;. Text
// without a bar gives an empty result.
TEST(TranscriptionTest, StoredTextBecomesAccentedHtml) {
    struct Case {
        std::string_view stored;  // as the generator writes it, in code page 1251
        bool cyrillic;
        std::string_view html;
    };
    const Case cases[] = {
        {"katAvti|\xEA\xE0\xF2\xC0\xE2\xF2\xE8", false, "kat&aacute;vti"},
        {"katAvti|\xEA\xE0\xF2\xC0\xE2\xF2\xE8", true,
         "&#1082;&#1072;&#1090;&#1072;&#769;&#1074;&#1090;&#1080;"},
        {"sham'A|\xF8\xE0\xEC\xFA\xC0", false, "sham&#39;&aacute;"},
        {"hayA|h\xE0\xDF", true, "h&#1072;&#1103;&#769;"},  // capital Я: stressed я
        {"ktov|\xEA\xF2\xEE\xE2", false, "ktov"},           // one syllable, no mark
        {"", false, ""},                                    // a database without it
        {"to write", false, ""},                            // a gloss, not ours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored));
        EXPECT_EQ(TranscriptionHtml(c.stored, c.cyrillic), c.html);
    }
    // With nothing stored, both helpers must add nothing to the page, not even a line break; the
    // last check shows that a real transcription does bring its <br>.
    EXPECT_EQ(TranscriptionLine("", false), "");
    EXPECT_EQ(AdditionalTranscription("", false), "");
    EXPECT_NE(TranscriptionLine("ktov|x", false).find("<br>"), std::string::npos);
}

TEST(LearnerLabelsTest, EveryLabelOfTheTemplateGetsItsWord) {
    struct Case {
        uint32_t language;
        std::string_view header;   // after the past header
        std::string_view pronoun;  // under אתם/ן
    };
    const Case cases[] = {
        {UI_ENGLISH, "Past", "you (pl.)"},
        {UI_RUSSIAN, "&#1055;&#1088;&#1086;&#1096;&#1077;&#1076;&#1096;&#1077;&#1077;",
         "&#1074;&#1099;"},
    };
    for (const Case& c : cases) {
        // The labels are inserted into the string itself, so each language needs a new copy of the
        // template.
        std::string text(ConjugationTemplate);
        AddLearnerLabels(text, c.language);
        // A header's word follows its Hebrew label on the same line, after a space; a pronoun's
        // word, checked below, goes under the label after a <br>, smaller and gray.
        EXPECT_NE(text.find(std::string("&#1506;&#1489;&#1512; <span")), std::string::npos);
        EXPECT_NE(text.find(std::string(c.header) + "</span></th>"), std::string::npos);
        EXPECT_NE(text.find("&#1488;&#1514;&#1501;/&#1503;</b><br><span style=\"color: #808080; "
                            "font-size: 75%;\">" +
                            std::string(c.pronoun) + "</span>"),
                  std::string::npos);
        // Twenty-one Hebrew labels stand in the table (PageTextsTest lists them); each
        // has its word once.
        size_t words = 0;
        // Counts every styled span in the text, so the total holds only while the template has no
        // "<span style" of its own. A lower count means a label was missed, a higher one that a
        // word was added twice.
        for (size_t pos = text.find("<span style"); pos != std::string::npos;
             pos = text.find("<span style", pos + 1)) {
            ++words;
        }
        EXPECT_EQ(words, 21u);
    }
    // In the Hebrew interface the labels need no translation, and the template must come back
    // unchanged to the byte.
    std::string hebrew(ConjugationTemplate);
    AddLearnerLabels(hebrew, UI_HEBREW);
    EXPECT_EQ(hebrew, ConjugationTemplate);
}

TEST(StandalonePageTest, Base64OfTheStandardVectors) {
    // The lengths 1 to 6 cover each padding twice: one leftover byte gives "==", two give "=",
    // none gives no padding. The last case needs its explicit length because a plain literal would
    // end at the zero byte; its bits split into 63, 48, 2, 0, which is "/wCA", and so bytes above
    // 127 must be taken as unsigned.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string_view("\xff\x00\x80", 3), "/wCA"},
    };
    for (const auto& [bytes, encoded] : cases) {
        EXPECT_EQ(Base64(bytes), encoded);
    }
}

TEST(StandalonePageTest, ImagesOfTheProgramFolderAreInlined) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("quilmora-standalone-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "img");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // page is built. "foo" encodes to the Zm9v expected below.
    std::ofstream(dir / "img" / "a.png", std::ios::binary) << "foo";
    // This file really exists, so the unchanged page in the "img/../" case shows that the path was
    // refused, not that the file was missing. Inlined, it would appear as YmFy.
    std::ofstream(dir / "secret.png", std::ios::binary) << "bar";
    const std::string folder = dir.string() + "/";
    struct Case {
        std::string_view page;
        std::string_view saved;
    };
    // Whatever cannot be inlined must come back exactly as written, and the attributes after src
    // stay in place. The same image used twice is embedded at both places.
    const Case cases[] = {
        {"<img src=\"img/a.png\" style=\"x\">",
         "<img src=\"data:image/png;base64,Zm9v\" style=\"x\">"},
        {"<img src=\"img/a.png\"><img src=\"img/a.png\">",
         "<img src=\"data:image/png;base64,Zm9v\"><img src=\"data:image/png;base64,Zm9v\">"},
        {"<img src=\"img/missing.gif\">", "<img src=\"img/missing.gif\">"},  // kept as it was
        {"<img src=\"img/../secret.png\">",
         "<img src=\"img/../secret.png\">"},               // never outside img/
        {"<img src=\"img/a.png", "<img src=\"img/a.png"},  // cut short
        {"no images", "no images"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StandalonePage(c.page, folder), c.saved);
    }
    // Reached even when a case above fails, since EXPECT_EQ lets the test go on.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quilmora::pages

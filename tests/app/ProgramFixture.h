// Runs the whole program on the headless backend over a small dictionary in a temporary
// program folder. A test body runs inside the main dialog's modal run, after start-up has
// settled; the dialog is closed afterwards unless the body ended it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../db/ByteFixture.h"
#include "app/TarnelApp.h"
#include "app/TarnelDlg.h"
#include "core/Globals.h"
#include "tests/support/GlobalsGuard.h"
#include "tests/support/Resources.h"
#include "tools/mkdb/Builder.h"
#include "ui/Resources.h"
#include "ui/headless/HeadlessBackend.h"

namespace quilmora::app::test {

namespace mk = quilmora::mkdb;

// Three verbs in two binyans and three tables, with Russian and English search words.
inline mk::Dictionary SmallDictionary() {
    mk::Dictionary d;
    d.records = {
        mk::Verb(1, 0, 10101, "לִכְתּוֹב", "לכתוב"),  mk::Verb(1, 4, 10101, "כָּתַב", "כתב"),
        mk::Verb(1, 21, 10101, "כּוֹתֵב", "כותב"),   mk::Verb(1, 98, 10101, "", "00ו0"),
        mk::Verb(1, 99, 10101, "כ-ת-ב", "כתב"),   mk::Verb(1, 100, 10101, "כָּתַב", "-", "писать"),
        mk::Verb(2, 0, 10102, "לְדַבֵּר", "לדבר"),    mk::Verb(2, 4, 10102, "דִּבֵּר", "דבר"),
        mk::Verb(2, 98, 10102, "", "=00"),        mk::Verb(2, 99, 10102, "ד-ב-ר", "דבר"),
        mk::Verb(3, 0, 20101, "לְהִכָּתֵב", "להיכתב"), mk::Verb(3, 4, 20101, "נִכְתַּב", "נכתב"),
        mk::Verb(3, 99, 20101, "כ-ת-ב", "נכתב"),
    };
    d.groupRows = {
        mk::Row(1, 0, 0, "писать"),
        mk::Row(1, 1, 1, "писать", "לִכְתּוֹב"),
        mk::Row(2, 0, 0, "говорить"),
        mk::Row(2, 2, 1, "говорить", "לְדַבֵּר"),
    };
    d.searchWords = {
        mk::Word(2001, 0, 0, "говорить"),
        mk::Word(1001, 0, 0, "писать"),
    };
    d.englishRows = {
        mk::Row(1, 0, 0, "speak"),
        mk::Row(1, 2, 1, "to speak", "לְדַבֵּר"),
        mk::Row(2, 0, 0, "write"),
        mk::Row(2, 1, 1, "to write", "לִכְתּוֹב"),
    };
    d.englishWords = {
        mk::Word(1001, 0, 0, "speak"),
        mk::Word(2001, 0, 0, "write"),
        mk::Word(2002, 21, 0, "writes"),
    };
    return d;
}

class ProgramFolder {
  public:
    explicit ProgramFolder(const mk::Dictionary& dictionary = SmallDictionary()) {
        std::vector<mk::SourceError> errors;
        m_built = mk::WriteDatabases(dictionary, Dir(), errors);
        m_dir.Write("welcome.htm", "<html><head></head><body></body></html>");
    }
    bool Built() const { return m_built; }
    // With the separator at the end, as the program folder is kept.
    std::string Dir() const { return m_dir.path().string() + "/"; }
    std::string File(const std::string& name) const { return m_dir.File(name); }
    void Remove(const std::string& name) const { std::filesystem::remove(File(name)); }

  private:
    db::test::TempDir m_dir;
    bool m_built = false;
};

struct RunOptions {
    uint16_t systemLangId = 1033;
    std::vector<uint32_t> layouts{ui::kLayoutHebrew, ui::kLayoutUs, ui::kLayoutRussian};
};

// One run of the program; the backend stays readable after it.
class ProgramRun {
  public:
    explicit ProgramRun(const ProgramFolder& folder, RunOptions options = {}) {
        quilmora::test::ClearResources();
        backend.SetModulePath(folder.Dir() + "Dravon");
        backend.SetSystemLangId(options.systemLangId);
        backend.SetInstalledLayouts(options.layouts);
        backend.Install();
    }
    ~ProgramRun() { backend.Uninstall(); }

    // Starts the program and runs `body` in its main loop; returns the exit code.
    int Run(const std::function<void(app::CTarnelDlg&)>& body = {}) {
        backend.SetMainLoop([&](ui::Dialog& dialog) {
            backend.Settle();
            if (body) {
                body(dynamic_cast<app::CTarnelDlg&>(dialog));
            }
            if (!dialog.IsEnded()) {
                backend.CloseBox(dialog);
                backend.Settle();
            }
        });
        app::CTarnelApp app;
        EXPECT_FALSE(app.InitInstance());
        return app.ExitCode();
    }

    quilmora::test::GlobalsGuard
        globals;  // first member: in the start-up state before the backend exists
    ui::headless::HeadlessBackend backend;
};

}  // namespace quilmora::app::test

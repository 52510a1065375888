// quilmora-driver: the program on the headless backend, driven by a script of commands
// read one a line, each answered with one line of JSON (DRIVER.md is the contract).
//
// The main dialog's modal run is the driver's loop: `start` runs the application object,
// whose main-dialog run hands control back here, and every later line is executed inside
// that run until the script ends or the dialog is closed. After each command the driver
// settles: messages, the worker and the timers run until nothing is left.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ui/headless/HeadlessBackend.h"

class CTarnelDlg;
class CTabList;

namespace quilmora::driver {

class JsonWriter;

class Driver {
  public:
    Driver(std::string programDir, std::istream& in, std::ostream& out);
    // Runs the whole script; returns the process's exit status.
    int Run();

    struct Outcome;
    struct CommandSpec;

  private:
    struct PickerPlan {
        enum class Close { Ok, OkWithRow, DoubleClick, Cancel, CloseBox } how = Close::Cancel;
        int row = -1;
    };
    struct PickerSeen {
        std::vector<std::string> rows;
        int selected = -1;
    };

    bool NextLine(std::string& line);
    // Executes one script line; returns false when the script must stop.
    bool Execute(const std::string& line);
    void Answer(const std::string& json);
    void Fail(const std::string& error);
    void Settle();
    void RunMainLoop(ui::Dialog& dialog);
    void RespondToModal(ui::Dialog& dialog);

    // Commands: the table kCommands names a handler per verb; Command finds the line's entry,
    // checks its number of words, runs the handler, settles and answers.
    void Start();
    bool Command(const std::vector<std::string>& words, const std::string& line);
    static const CommandSpec kCommands[];
    using Words = std::vector<std::string>;
    Outcome DoNothing(const Words& words, const std::string& line);
    Outcome DoTime(const Words& words, const std::string& line);
    Outcome DoCommand(const Words& words, const std::string& line);
    Outcome DoMenu(const Words& words, const std::string& line);
    Outcome DoSysCommand(const Words& words, const std::string& line);
    Outcome DoKey(const Words& words, const std::string& line);
    Outcome DoWheel(const Words& words, const std::string& line);
    Outcome DoScroll(const Words& words, const std::string& line);
    Outcome DoClick(const Words& words, const std::string& line);
    Outcome DoType(const Words& words, const std::string& line);
    Outcome DoFocus(const Words& words, const std::string& line);
    Outcome DoLayout(const Words& words, const std::string& line);
    Outcome DoLink(const Words& words, const std::string& line);
    Outcome DoPicker(const Words& words, const std::string& line);
    Outcome DoClipboard(const Words& words, const std::string& line);
    Outcome DoShell(const Words& words, const std::string& line);
    Outcome DoResize(const Words& words, const std::string& line);
    Outcome DoClose(const Words& words, const std::string& line);
    Outcome DoDump(const Words& words, const std::string& line);
    Outcome DoMouse(const Words& words, const std::string& line);
    Outcome DoKeyboard(const Words& words, const std::string& line);
    Outcome DoSaveFile(const Words& words, const std::string& line);
    ui::Window* Target(const std::string& name);
    void Dump(const std::string& what);
    void DumpPage(JsonWriter& w);
    void DumpList(JsonWriter& w);
    void DumpEntries(JsonWriter& w);
    void DumpMenu(JsonWriter& w);
    void DumpState(JsonWriter& w);
    void DumpWindows(JsonWriter& w);
    void DumpLog(JsonWriter& w);
    void DumpCache(JsonWriter& w);

    std::string m_programDir;
    std::istream& m_in;
    std::ostream& m_out;
    ui::headless::HeadlessBackend m_backend;
    CTarnelDlg* m_dlg = nullptr;
    bool m_started = false;
    bool m_inMainLoop = false;
    bool m_stop = false;        // `exit`, or the dialog ended
    bool m_settleAfter = true;  // false for a line that starts with "& "
    std::optional<int> m_exitCode;
    PickerPlan m_pickerPlan;
    std::optional<PickerSeen> m_lastPicker;
};

}  // namespace quilmora::driver

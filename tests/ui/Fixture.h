// A headless backend installed for one test, and a small dialog to put controls in.
#pragma once

#include <gtest/gtest.h>

#include "ui/Dialog.h"
#include "ui/Styles.h"
#include "ui/headless/HeadlessBackend.h"

namespace quilmora::ui::testing {

// Bound looks this template up by its number, 900, after registering it. With 9 point Arial the
// 200 x 120 units come to a 350 x 210 pixel client area, and the geometry tests depend on those
// exact figures.
inline DialogTemplate SmallDialog() {
    DialogTemplate t;
    t.id = 900;
    t.width = 200;
    t.height = 120;
    t.caption = "Test";
    t.fontFace = "Arial";
    t.fontPointSize = 9;
    t.fontCharset = kRussianCharset;
    t.style = Style::Caption | Style::SysMenu | Style::ModalFrame | Style::Popup | Style::Visible;
    const std::uint32_t list = Style::Visible | Style::Border | Style::TabStop | Style::Notify |
                               Style::OwnerDrawVariable | Style::HasStrings |
                               Style::NoIntegralHeight;
    // Tests reach the controls by these numbers. The default button's 1 is also IDOK.
    t.controls = {
        {1004, ControlType::ListBox, ControlTemplate::At(10, 10, 100, 80), list, 0, "", 0},
        {1002, ControlType::Edit, ControlTemplate::At(120, 10, 70, 14),
         Style::Visible | Style::Border | Style::TabStop, 0, "", 0},
        {1, ControlType::Button, ControlTemplate::At(120, 100, 50, 14),
         Style::Visible | Style::TabStop | Style::DefaultButton, 0, "Ok", 0},
    };
    return t;
}

class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override { backend.Install(); }
    // Settle has to run while the backend is still installed. Members of derived fixtures are
    // destroyed after this, but before backend, which belongs to the base class.
    void TearDown() override {
        backend.Settle();
        backend.Uninstall();
    }
    headless::HeadlessBackend backend;
};

}  // namespace quilmora::ui::testing

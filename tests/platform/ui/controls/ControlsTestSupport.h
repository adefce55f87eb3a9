#pragma once
// A shown, active window and a small in-memory table for the data-aware controls' tests.
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {

inline void addRow(db::ClientDataset& table, std::initializer_list<std::pair<const char*, QVariant>> values) {
    table.Append();
    for (const auto& [name, value] : values)
        table.FieldByName(QString::fromLatin1(name))->SetValue(value);
    table.Post();
}

class ControlsFixture : public testing::Test {
protected:
    void SetUp() override {
        app.SetOnException([this](const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        layout->addWidget(other);
    }

    // Shows the window with `control` in it and the focus on the plain edit.
    void showWith(QWidget* control) {
        layout->addWidget(control);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus(Qt::OtherFocusReason);
    }

    void focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(w->hasFocus());
    }
    void leaveTo(QWidget* w = nullptr) {
        (w ? w : other)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    ScopedDialogs dialogs;
    ui::TApplication app;
    QStringList errors; // what reached the application's error handler
    QWidget window;
    QVBoxLayout* layout = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace erp::test

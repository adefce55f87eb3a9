// Exit handlers as the user meets them: leaving a field runs its exit; an exit that refuses and sends the
// focus back does not also run the exit of the field the focus was passing into.
#include "forms/EditorSupport.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ExitHandlersTest : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QHBoxLayout(&window);
        for (QLineEdit** e : {&a, &b, &c}) {
            *e = new QLineEdit(&window);
            layout->addWidget(*e);
        }
        handlers = new erp::forms::ExitHandlers(&window);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    QLineEdit *a = nullptr, *b = nullptr, *c = nullptr;
    erp::forms::ExitHandlers* handlers = nullptr;
};

TEST_F(ExitHandlersTest, ARefusingExitKeepsTheNextFieldsExitFromRunning) {
    int saidasA = 0, saidasB = 0;
    bool recusa = true;
    handlers->set(a, [&](QObject*) {
        ++saidasA;
        if (recusa) a->setFocus(Qt::OtherFocusReason);
    });
    handlers->set(b, [&](QObject*) { ++saidasB; });

    a->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(a, Qt::Key_Tab); // into b, sent back to a
    EXPECT_TRUE(a->hasFocus());
    EXPECT_EQ(saidasA, 1);
    EXPECT_EQ(saidasB, 0);

    // Accepted: b is entered and its own exit runs when the user leaves it.
    recusa = false;
    QTest::keyClick(a, Qt::Key_Tab);
    ASSERT_TRUE(b->hasFocus());
    EXPECT_EQ(saidasA, 2);
    QTest::keyClick(b, Qt::Key_Tab);
    EXPECT_TRUE(c->hasFocus());
    EXPECT_EQ(saidasB, 1);
}

TEST_F(ExitHandlersTest, AnExitThatSendsTheFocusElsewhereStillLetsThatFieldsExitRunLater) {
    int saidasC = 0;
    handlers->set(a, [&](QObject*) { c->setFocus(Qt::OtherFocusReason); });
    handlers->set(c, [&](QObject*) { ++saidasC; });
    a->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(a, Qt::Key_Tab);
    ASSERT_TRUE(c->hasFocus());
    EXPECT_EQ(saidasC, 0);
    b->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(saidasC, 1);
}

} // namespace

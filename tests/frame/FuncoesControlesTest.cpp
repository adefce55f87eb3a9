/*
 * Exercises the helpers that lock and unlock form controls, lay out a button bar, check e-mail
 * text, name the workstation and pick one of two values. The control tests put real widgets under
 * a throwaway parent, call a helper on one control or on the whole parent, and read the state
 * back. Small readers for tab stop, read-only flag and background colour make that state
 * comparable across widget classes. The .moc include at the end is required because classes with
 * Q_OBJECT are declared in this .cpp.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>

#include "forms/NumEdit.h"
#include "frame/U_Funcoes.h"
#include "platform/os/Os.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/EditMode.h"

// Stand-ins for data-aware controls, recognised by their class names.
class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};
// Q_OBJECT is what makes metaObject()->className() answer TcxDBMemo; without it the name would be
// that of the nearest base with a meta-object, QPlainTextEdit.
class TcxDBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
};

namespace erp::test {
namespace {

// Masks out the TabFocus bit: Qt::StrongFocus contains it and so counts as a tab stop, while
// ClickFocus and NoFocus do not.
bool tabStop(const QWidget* w) {
    return w->focusPolicy() & Qt::TabFocus;
}
// Goes through the Qt property because line, plain-text and date edits share no base with
// isReadOnly(). A widget without that property gives an invalid QVariant, which reads as false.
bool readOnly(const QWidget* w) {
    return w->property("readOnly").toBool();
}
// Base is the palette role behind entered text, the one the locked and editable colours are
// compared with.
QColor cor(const QWidget* w) {
    return w->palette().color(QPalette::Base);
}

struct Estado {
    bool enabled, readOnly, tabStop;
    QColor cor;
};
Estado estado(const QWidget* w) {
    return {w->isEnabled(), readOnly(w), tabStop(w), cor(w)};
}

TEST(HabilitaEdicaoControle, LocksAndUnlocksEachKindOfControlItsOwnWay) {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* dbEdit = new TDBEdit(&form);
    auto* memo = new QPlainTextEdit(&form);
    auto* data = new QDateEdit(&form);
    auto* cxMemo = new TcxDBMemo(&form);
    // Start from disabled but reachable by Tab, so that a lock that enables a control, or one that
    // forgets to drop the tab stop, shows up.
    for (QWidget* w : std::initializer_list<QWidget*>{edit, dbEdit, memo, data, cxMemo}) {
        w->setEnabled(false);
        w->setFocusPolicy(Qt::StrongFocus);
    }

    for (QWidget* w : std::initializer_list<QWidget*>{edit, dbEdit, memo, data, cxMemo})
        HabilitaEdicaoControle(w, 0);
    // Locking never enables; a memo keeps its tab stop.
    for (QWidget* w : std::initializer_list<QWidget*>{edit, dbEdit, data}) {
        const Estado e = estado(w);
        EXPECT_TRUE(!e.enabled && e.readOnly && !e.tabStop && e.cor == ui::lockedColor())
            << w->metaObject()->className();
    }
    EXPECT_TRUE(readOnly(memo) && tabStop(memo) && cor(memo) == ui::lockedColor());
    EXPECT_TRUE(readOnly(cxMemo) && cor(cxMemo) == ui::lockedColor());

    // The cxMemo is left out here because unlocking does not enable it, which the checks after the
    // loop pin down.
    for (QWidget* w : std::initializer_list<QWidget*>{edit, dbEdit, memo, data}) {
        HabilitaEdicaoControle(w, 1);
        const Estado e = estado(w);
        EXPECT_TRUE(e.enabled && !e.readOnly && e.tabStop && e.cor == ui::editableColor())
            << w->metaObject()->className();
    }
    HabilitaEdicaoCampo(cxMemo, true);
    EXPECT_TRUE(!readOnly(cxMemo) && cor(cxMemo) == ui::editableColor());
    EXPECT_FALSE(cxMemo->isEnabled()) << "this memo's enabled state is left alone";
    // If the two colours were equal, the colour checks above would pass without any repainting.
    EXPECT_NE(ui::editableColor(), ui::lockedColor());
}

TEST(HabilitaEdicaoControle, DataAwareControlsLockThroughTheirBinding) {
    QWidget form;
    auto* edit = new ui::DbEdit(&form);
    auto* lookup = new ui::DbLookupCombo(&form);
    auto* marca = new ui::DbCheckBox(&form);

    // Mode 0 locks in two ways here: the bound edit and lookup become read-only, while the check
    // box is disabled.
    HabilitaEdicaoControles(&form, 0);
    EXPECT_TRUE(edit->ReadOnly() && lookup->ReadOnly());
    EXPECT_FALSE(tabStop(edit) || tabStop(lookup));
    EXPECT_EQ(cor(lookup), ui::lockedColor());
    EXPECT_FALSE(marca->isEnabled());

    // The lookup still carries the read-only state from the mode 0 call above; this helper does
    // not undo it, so HabilitaEdicaoCampo has to.
    HabilitaControles(&form, true);
    EXPECT_FALSE(edit->ReadOnly());
    EXPECT_TRUE(lookup->ReadOnly()) << "a lookup combo is switched on and off, not made read-only";
    EXPECT_TRUE(marca->isEnabled());

    HabilitaEdicaoCampo(lookup, true);
    EXPECT_FALSE(lookup->ReadOnly());
    EXPECT_TRUE(tabStop(lookup));
}

TEST(HabilitaEdicaoControle, LeavesDescendantClassesAlone) {
    QWidget form;
    auto* numero = new TNumEdit(&form);
    auto* spin = new QSpinBox(&form);
    // Mode 0 makes a plain QLineEdit read-only, but these two keep the writable state they were
    // built with. A new subclass of a switched control therefore needs its own handling.
    HabilitaEdicaoControle(numero, 0);
    HabilitaEdicaoControle(spin, 0);
    EXPECT_FALSE(numero->isReadOnly());
    EXPECT_FALSE(spin->isReadOnly());
}

TEST(HabilitaEdicaoControles, EditsFollowAnyModeButtonsOnlyModeOne) {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* botao = new QPushButton(&form);
    // The controls inside the group box show that the walk goes below the direct children of the
    // form.
    auto* grupo = new QGroupBox(&form);
    auto* editInterno = new QLineEdit(grupo);
    auto* marca = new QCheckBox(grupo);
    auto* numero = new TNumEdit(grupo);

    HabilitaEdicaoControles(&form, 0);
    EXPECT_TRUE(edit->isReadOnly() && editInterno->isReadOnly());
    EXPECT_FALSE(botao->isEnabled() || marca->isEnabled());

    // Mode 2 is the split case: edits open as in mode 1, while buttons and check boxes stay
    // disabled as in mode 0.
    HabilitaEdicaoControles(&form, 2);
    EXPECT_FALSE(edit->isReadOnly() || editInterno->isReadOnly());
    EXPECT_FALSE(botao->isEnabled() || marca->isEnabled());

    HabilitaEdicaoControles(&form, 1);
    EXPECT_TRUE(botao->isEnabled() && marca->isEnabled());
    EXPECT_FALSE(numero->isReadOnly()) << "a descendant edit class is not switched";
}

TEST(HabilitaControles, EditsTurnReadOnlyOtherControlsDisabled) {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* memo = new QPlainTextEdit(&form);
    auto* combo = new QComboBox(&form);
    auto* painel = new QWidget(&form);
    auto* botao = new QToolButton(painel);
    auto* spin = new QSpinBox(painel);
    auto* data = new QDateEdit(painel);

    HabilitaControles(&form, false);
    // A locked edit looks locked and is passed over by Tab.
    EXPECT_TRUE(edit->isReadOnly());
    // Read-only but still enabled, unlike the memo, spin box and date edit below, which are
    // disabled outright.
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(cor(edit), ui::lockedColor());
    EXPECT_FALSE(tabStop(edit));
    EXPECT_FALSE(memo->isEnabled());
    EXPECT_FALSE(botao->isEnabled());
    EXPECT_FALSE(spin->isEnabled());
    EXPECT_FALSE(data->isEnabled());
    EXPECT_TRUE(combo->isEnabled()) << "a plain combo box is not one of the switched classes";
    // A child of a disabled parent also reports itself disabled. The panel staying enabled proves
    // that its button, spin box and date edit were switched one by one.
    EXPECT_TRUE(painel->isEnabled());

    HabilitaControles(&form, true);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(cor(edit), ui::editableColor());
    EXPECT_TRUE(tabStop(edit));
    EXPECT_TRUE(memo->isEnabled() && botao->isEnabled() && spin->isEnabled() && data->isEnabled());
}

TEST(OrganizaBotoesBarra, PlacesShownControlsByTagFromTheLeft) {
    QWidget barra;
    // Each button starts at x = 500, so one that the layout passes over is recognised by still
    // being there.
    auto botao = [&barra](int tag, int largura) {
        auto* b = new QToolButton(&barra);
        b->setProperty("tag", tag);
        b->setGeometry(500, 3, largura, 20);
        return b;
    };
    auto* dois = botao(2, 30);
    auto* zero = botao(0, 40);
    auto* um = botao(1, 50);
    auto* oculto = botao(3, 60);
    // The bar is never shown, so isVisible() is false for every button; only this explicit hide()
    // sets the button apart.
    oculto->hide();
    auto* repetido = botao(1, 70);
    auto* foraDaFaixa = botao(9, 80);

    OrganizaBotoesBarra(&barra);
    // Tags 0, 1 and 2 have widths 40, 50 and 30, so they land at x = 0, 0 + 40 = 40 and 40 + 50 =
    // 90, with y kept at 3. The hidden button, the second one with tag 1 and the one with tag 9
    // are not moved.
    EXPECT_EQ(zero->pos(), QPoint(0, 3));
    EXPECT_EQ(um->pos(), QPoint(40, 3));
    EXPECT_EQ(dois->pos(), QPoint(90, 3));
    EXPECT_EQ(oculto->x(), 500);
    EXPECT_EQ(repetido->x(), 500);
    EXPECT_EQ(foraDaFaixa->x(), 500);
}

TEST(ValidaEmail, AcceptsWhatTheParametersScreenAccepts) {
    // Blank text counts as valid, yet a trailing space after a good address does not. The part
    // after the at sign needs five characters: ab.cd passes and b.co fails.
    const struct {
        const char* email;
        bool valido;
    } casos[] = {
        {"", true},
        {"   ", true},
        {"compras@ab.cd", true},
        {"compras@b.co", false},   // four characters after the at sign
        {"compras@abcd.e", false}, // one character after the dot
        {"compras@abcde", false},  // no dot
        {"@frigorifico.com.br", false},
        {"compras", false},
        {"com pras@frigorifico.com", false},
        {"compras@frigorifico.com ", false},
        {"a@b@frigorifico.com", false},
        {"joão@frigorifico.com", false},
        {"compras_gado-1.mt@frigo-rifico.com.br", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValidaEmail(QString::fromUtf8(c.email)), c.valido) << c.email;
    // Empty text has no wrong character and passes. Letters, digits, hyphen, dot and underscore
    // are accepted, the plus sign is not.
    EXPECT_TRUE(CaracteresValidosEmail(QString()));
    EXPECT_TRUE(CaracteresValidosEmail(QStringLiteral("Az09-._")));
    EXPECT_FALSE(CaracteresValidosEmail(QStringLiteral("a+b")));
}

TEST(RetornaNomeEstacao, ClientNameWhenUsableElseTheComputerName) {
    const QByteArray antes = qgetenv("ClientName");
    // A variable that is set but empty and one that is unset both come back from qgetenv as an
    // empty array. This flag, read before the variable is removed, tells them apart for the
    // restore at the end.
    const bool havia = qEnvironmentVariableIsSet("ClientName");
    qunsetenv("ClientName");
    EXPECT_EQ(RetornaNomeEstacao(), os::computerName().toUpper());
    qputenv("ClientName", "caixa");
    EXPECT_EQ(RetornaNomeEstacao(), QStringLiteral("CAIXA"));
    // The environment belongs to the whole process, so the earlier state is put back for the tests
    // that follow.
    if (havia)
        qputenv("ClientName", antes);
    else
        qunsetenv("ClientName");
}

TEST(IIF, PicksByTheConditionAsBoolean) {
    EXPECT_EQ(IIF(true, 1, 2), QVariant(1));
    EXPECT_EQ(IIF(false, 1, 2), QVariant(2));
    // An integer 0 as the condition converts to false and picks the second value.
    EXPECT_EQ(IIF(0, QStringLiteral("a"), QStringLiteral("b")), QVariant(QStringLiteral("b")));
}

} // namespace
} // namespace erp::test

#include "FuncoesControlesTest.moc"

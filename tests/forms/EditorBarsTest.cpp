// The two record-editor bases build their bars from one shared builder: each keeps its own hints and keys.
#include <QKeySequence>
#include <QToolButton>
#include <gtest/gtest.h>

#include "forms/C_DetailGrid2.h"
#include "forms/C_DetailGrid5.h"
#include "support/QtPrinters.h"

namespace {

// Reads the hints and the edit key of each record-editor base into a Barra and compares them with
// the texts that base must keep. The last loop then checks what both share, Ctrl+S on the save
// action.
struct Barra {
    QString novo, grava, sair;
    QKeySequence modifica;
};

// A template, so any editor with these four members fits and a renamed member stops the build.
template <typename Editor> Barra barraDe(Editor& e) {
    return {e.B_Novo->toolTip(), e.B_Grava->toolTip(), e.B_Sair->toolTip(), e.Modifica1->shortcut()};
}

TEST(BarrasDosEditores, CadaBaseMantemSuasDicasEAtalhos) {
    TF_DetailGrid2 antigo;
    TF_DetailGrid5 novo;
    const Barra a = barraDe(antigo);
    const Barra n = barraDe(novo);
    EXPECT_EQ(a.novo, "Grava e insere um novo registro");
    EXPECT_EQ(a.grava, "Grava e fecha a tela");
    EXPECT_EQ(a.sair, "Fechar a tela");
    EXPECT_EQ(a.modifica, QKeySequence(Qt::ALT | Qt::Key_Return));
    EXPECT_EQ(n.novo, "Gravar e inserir um registro");
    EXPECT_EQ(n.grava, "Gravar e fechar a tela");
    EXPECT_EQ(n.sair, "Fechar a janela");
    EXPECT_EQ(n.modifica, QKeySequence(Qt::Key_Return));
    for (auto* e : {static_cast<QWidget*>(&antigo), static_cast<QWidget*>(&novo)}) {
        // The action is found by its object name, so "Grava1" must stay set as the name on both
        // bases.
        auto* acoes = e->findChild<QAction*>(QStringLiteral("Grava1"));
        ASSERT_NE(acoes, nullptr);
        EXPECT_EQ(acoes->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    }
}

} // namespace

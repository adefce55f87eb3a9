#pragma once
// TituloFixture's database with its title 8 stored and the modality editor registered on the title's detail,
// for the tests that drive the editor over one row of that title.
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QToolButton>

#include "../payables/TituloFixture.h"
#include "EditorSobreTitulo.h"
#include "forms/U_PesquisaGlobal.h"
#include "payables/modalities/ModalidadesTitulo.h"
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Field.h"

namespace erp::test {

class EditorTituloFixture : public TituloFixture {
protected:
    EditorTituloFixture() {
        payables::registraModalidadesTitulo();
        payment_modalities::registraEditorModalidade();
        titulo(8);
    }
    ~EditorTituloFixture() override { payables::limpaGanchosTitulo(); }

    // Stores row `id` of title 8, worth `valor`, on `bancoModalidade` with `codigo` and `descricao`; `extra`
    // names more columns and `valores` gives theirs, each list led by a comma.
    void linha(int bancoModalidade, const QString& codigo, const QString& descricao,
               const QString& extra = {}, const QString& valores = {}, int id = 1, int valor = 30) {
        db::Binds b;
        b.set(QStringLiteral("ID"), id);
        b.set(QStringLiteral("VALOR"), valor);
        b.set(QStringLiteral("B"), bancoModalidade);
        b.set(QStringLiteral("C"), codigo);
        b.set(QStringLiteral("D"), descricao);
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
                           " SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_INDICE, CODIGO_BANCO_MODALIDADE,"
                           " MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE%1) VALUES (:ID, 8, :VALOR, 1, :B,"
                           " :C, :D%2)")
                .arg(extra, valores),
            b);
    }
    // Title 8 opened in the list as the generation does, and its detail's rows.
    db::Query& abreLinhas(Lista& l) {
        l.abre(8);
        return test::abreLinhas(l.detalhe());
    }
    TF_Titulo_Pagar_Detalhe_Modalidade& editor(Lista& l) {
        return *dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade*>(l.detalhe().editorModalidade());
    }
    // `coluna` (or an expression over the columns) of stored row 1.
    QString modalidade(const char* coluna) {
        return banco
            .scalar(
                QStringLiteral(
                    "SELECT %1 FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 1")
                    .arg(QString::fromLatin1(coluna)))
            .toString();
    }
};

// Answers the global search now up as the user does: types `palavra` (when given) and searches, then picks
// the row whose column `coluna` reads `chave`, or closes the search when no row does. Returns the keys
// offered.
inline QStringList escolheNaPesquisa(TF_PesquisaGlobal& p, const QString& palavra, int coluna,
                                     const QString& chave) {
    if (!palavra.isEmpty()) {
        p.Word_Search->setFocus();
        QTest::keyClicks(p.Word_Search, palavra);
        p.B_Pesquisa->click();
    }
    QStringList oferecidas;
    for (p.Query.First(); !p.Query.Eof(); p.Query.Next())
        oferecidas << p.Query.Fields(coluna - 1)->AsString();
    if (!oferecidas.contains(chave)) {
        p.close();
        return oferecidas;
    }
    for (p.Query.First(); p.Query.Fields(coluna - 1)->AsString() != chave;)
        p.Query.Next();
    p.B_OK->click();
    return oferecidas;
}

} // namespace erp::test

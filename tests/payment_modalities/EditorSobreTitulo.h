/*
 * Stores one payable title and what it refers to in a scratch database, then builds the title's
 * list over it with the title's query already open, so a caller can go straight to the detail and
 * its modality editor. The constructor works in a fixed order: SQL rows, then the modality hooks,
 * then the list and its parameters. After that `linha` can be called repeatedly: it replaces the
 * stored modality row and reopens the detail's query, which `editor` then works on. The list and
 * the queries handed out as references last as long as the struct.
 */
#pragma once
// A temporary ERP database with one stored title of supplier 10 and the paying banks of every tab, and the
// title's list and detail with the modality editor, for the programs that picture or time the editor; and
// beside it what the editor's tests share (its name, `u`, the detail's rows reopened).
#include <QString>
#include <memory>

#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "payables/modalities/ModalidadesTitulo.h"
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "support/ErpTestDatabase.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

inline QString u(const char* t) {
    return QString::fromUtf8(t);
}

// The detail's modality rows reopened on title 8.
inline db::Query& abreLinhas(TF_Titulo_Pagar_Detalhe& detalhe) {
    // The query is closed first so that the reopening runs with the new parameter and sees rows
    // written straight to the table since the last opening.
    auto& q = detalhe.Q_Titulo_Modalidade;
    q.Close();
    q.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(8);
    q.Open();
    return q;
}

struct EditorSobreTitulo {
    // Declared first, so destroyed last: the list is deleted in the destructor's body while the
    // database and the dialogs still exist.
    ErpTestDatabase banco;
    ScopedDialogs dialogos;
    TF_Titulo_Pagar* lista = nullptr;

    EditorSobreTitulo() {
        // Rows go in before those that name them: currency 1 before the company takes it, kind 2
        // and supplier 10 before title 8.
        for (const char* sql : {
                 "UPDATE TORQA.CONFIG_TORQA SET MOEDA_NACIONAL = 1",
                 "INSERT INTO TORQA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
                 "UPDATE TORQA_FIS.EMPRESA SET CODIGO_INDICE = 1",
                 "INSERT INTO TORQA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
                 " VALUES (2, 'TIT', 'Título')",
                 "INSERT INTO TORQA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (2, "
                 "'TESTE')",
                 "INSERT INTO TORQA_FIN.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, "
                 "CODIGO_EMPRESA_LOCAL_TIT_PAGAR,"
                 " ALTERA_TITULO_PAGAR) VALUES (1, 1, 2, 0)",
                 "INSERT INTO TORQA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, TIPO_PESSOA, "
                 "SITUACAO,"
                 " ID_ENTIDADE) VALUES (10, 'PRODUTOR ATIVO', '12345678909', 'F', 'A', 1)",
                 "INSERT INTO TORQA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
                 "CODIGO_EMPRESA_LOCAL,"
                 " CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR, NUMERO_TITULO, VALOR, "
                 "DATA_EMISSAO,"
                 " DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, ORIGEM, USUARIO_CRIACAO, SITUACAO_APROVACAO)"
                 " VALUES (8, 1, 1, 1, 2, 10, 'N8', 1000, 46000, 46030, 46030, 'D', 'TESTE', 'N')",
             })
            banco.exec(QString::fromUtf8(sql));
        // One `arg` fills both places of %1, so 33 gives VALUES (33, 'Banco 33', 1).
        for (int b : {1, 33, 41, 237, 341, 356, 399, 409, 422, 637, 745, 756})
            banco.exec(QStringLiteral(
                           "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO)"
                           " VALUES (%1, 'Banco %1', 1)")
                           .arg(b));
        const char* listas[][3] = {{"41", "01", "Crédito em Conta Corrente"},
                                   {"41", "45", "Transferências via PIX"},
                                   {"41", "30", "Liquidação de Títulos"},
                                   {"41", "11", "Contas e Tributos com Código de Barras"},
                                   {"41", "16", "Tributo - DARF Normal"},
                                   {"422", "DOC", "DOC"},
                                   {"422", "CHQ", "Cheque Administrativo"},
                                   {"422", "COB", "Cobrança Outros Bancos"},
                                   {"637", "03", "DOC/TED"},
                                   {"637", "30", "Liquidação de Títulos"},
                                   {"637", "11", "Contas e Tributos com Código de Barras"},
                                   {"637", "16", "Tributo - DARF Normal"},
                                   {"637", "45", "Pix Transferência"},
                                   {"756", "03", "DOC/TED"},
                                   {"756", "30", "Liquidação de Títulos"},
                                   {"756", "11", "Contas e Tributos com Código de Barras"},
                                   {"756", "16", "Tributo - DARF Normal"}};
        // The three texts are filled in by a single `arg` call, so a percent sign inside one would
        // not be taken for a placeholder. Descriptions hold accents and are read as UTF-8.
        for (const auto& l : listas)
            banco.exec(
                QStringLiteral("INSERT INTO TORQA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO,"
                               " MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (%1, '%2', '%3')")
                    .arg(QString::fromLatin1(l[0]), QString::fromLatin1(l[1]), QString::fromUtf8(l[2])));
        payables::registraModalidadesTitulo();
        payment_modalities::registraEditorModalidade();
        lista = new TF_Titulo_Pagar();
        // The global is set before AfterConstruction runs, and the struct keeps the ownership
        // through `lista`.
        F_Titulo_Pagar = lista;
        lista->AfterConstruction();
        lista->Q_Empresa.Open();
        auto& q = lista->Q_TituloPagar;
        q.ParamByName("CHAVE").SetValue(8);
        q.ParamByName("EMPRESA").SetValue(0);
        q.ParamByName("USUARIO").SetValue(QStringLiteral("TESTE"));
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
            q.ParamByName(p).SetValue(QStringLiteral("S"));
        q.Open();
    }
    ~EditorSobreTitulo() {
        // The list goes before the hooks are cleared, the reverse of the order in which they were
        // set up.
        delete lista;
        payables::limpaGanchosTitulo();
    }
    TF_Titulo_Pagar_Detalhe& detalhe() { return *F_Titulo_Pagar_Detalhe; }
    TF_Titulo_Pagar_Detalhe_Modalidade& editor() {
        // The cast counts on the detail returning the editor class registered in the constructor.
        return *dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade*>(detalhe().editorModalidade());
    }
    // One stored row on `banco` with `codigo`, the detail's rows reopened on it.
    db::Query& linha(int banco, const QString& codigo, const QString& descricao) {
        // `this->` is needed because the bank parameter hides the database member. Emptying the
        // table lets each call store its row under the same key 1.
        this->banco.exec(QStringLiteral("DELETE FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE"));
        this->banco.exec(
            QStringLiteral(
                "INSERT INTO TORQA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
                " SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_INDICE, CODIGO_BANCO_MODALIDADE, "
                "MODALIDADE_PAGAMENTO,"
                " DESCRICAO_MODALIDADE, RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO)"
                " VALUES (1, 8, 100, 1, :B, :C, :D, 'PRODUTOR ATIVO', 'F', '12345678909')"),
            [&] {
                // Code and description are bound, not pasted into the SQL, so quotes in them need
                // no escaping.
                db::Binds b;
                b.set(QStringLiteral("B"), banco);
                b.set(QStringLiteral("C"), codigo);
                b.set(QStringLiteral("D"), descricao);
                return b;
            }());
        return abreLinhas(detalhe());
    }
};

} // namespace erp::test

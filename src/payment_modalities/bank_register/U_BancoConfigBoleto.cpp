/*
 * Edits one row of a bank's field map through controls bound to the given data source, and checks
 * that the field name exists in the modality row. The list of valid names is loaded on first use
 * and kept until the form is next shown; the exit check, the search button and the check before
 * posting all use it. The exit check gives an early message, while ConfereLinha covers each post
 * of the dataset. A completed close has the bank detail reopen its map.
 */
#include "payment_modalities/bank_register/U_BancoConfigBoleto.h"

#include <QIntValidator>
#include <QToolButton>

#include "forms/LayoutBuilder.h"
#include "forms/Recusa.h"
#include "forms/ScreenKit.h"
#include "forms/U_PesquisaGlobal5.h"
#include "payment_modalities/bank_register/U_BancoDetalhe.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbRadioGroup.h"

using namespace erp::forms;
using namespace erp::forms::layout;
using erp::ui::connectHandler;
namespace pm = erp::payment_modalities;

namespace {
const QString kCampoInvalido = QStringLiteral("Nome de Campo Inválido!");
}

TF_BancoConfigBoleto::TF_BancoConfigBoleto(TF_BancoDetalhe* detalhe, erp::db::DataSource* source)
    : TF_DetailGrid5(detalhe), m_detalhe(detalhe) {
    setObjectName(QStringLiteral("F_BancoConfigBoleto"));
    SetCaption(QStringLiteral("Detalhes Pagamento Eletrônico"));
    auto* corpo = new QWidget(this);
    DBEdit1 = fieldEdit(corpo, "DBEdit1", source, "ORDEM");
    DBEdit2 = fieldEdit(corpo, "DBEdit2", source, "NOME_CAMPO");
    DBEdit2->SetUpperCase(true);
    B_Campo = searchButton(corpo, "B_Campo");
    searchKey(DBEdit2, B_Campo);
    DBEdit3 = fieldEdit(corpo, "DBEdit3", source, "DESCRICAO");
    DBEdit3->SetUpperCase(true);
    DBEdit4 = fieldEdit(corpo, "DBEdit4", source, "POSICAO");
    DBEdit5 = fieldEdit(corpo, "DBEdit5", source, "TAMANHO");
    for (auto* e : {DBEdit1, DBEdit4, DBEdit5}) {
        // Zero can be typed in all three fields, but ConfereLinha refuses it for position and
        // length; only the order may be 0. Each validator is owned by its edit.
        e->setValidator(new QIntValidator(0, 999999, e));
        e->setMaximumWidth(80);
    }
    // Captions and stored values pair up by position: "Código Barra" writes 0 to TIPO and "Linha
    // Digitável" writes 1. Reordering one list alone would change the meaning of stored rows.
    DBRadioGroup1 = fieldRadioGroup(corpo, "DBRadioGroup1", " Tipo ", source, "TIPO",
                                    {QStringLiteral("Código Barra"), QStringLiteral("Linha Digitável")},
                                    {QStringLiteral("0"), QStringLiteral("1")});
    Grid{"Ordem",
         DBEdit1,
         br,
         "Campo",
         Row{Stretched(1, DBEdit2), B_Campo}.noMargins(),
         br,
         "Descrição",
         DBEdit3,
         br,
         "Posição",
         DBEdit4,
         br,
         "Tamanho",
         DBEdit5,
         br,
         Span(2, DBRadioGroup1)}
        .columnStretch(1, 1)
        .attachTo(corpo);
    ClientLayout()->addWidget(corpo, 1);
    FirstTabField = DBEdit2;
    resize(460, 330);

    SetOnExit(DBEdit2, [this](QObject*) { DBEdit2Exit(); });
    connectHandler(B_Campo, &QToolButton::clicked, this, &TF_BancoConfigBoleto::B_CampoClick);
    // The handler sits on the detail's dataset but captures this editor, so the editor must be
    // alive whenever that dataset posts.
    detalhe->Q_Config_Boleto.BeforePost = [this](erp::db::DataSet& d) { ConfereLinha(d); };
}

// Reads the columns from the default session once and returns a reference into the cache.
// FormShow's reset ends the life of that reference, so callers should not keep it.
const pm::ColunasLinha& TF_BancoConfigBoleto::colunas() {
    if (!m_colunas) m_colunas = pm::ColunasDaModalidade(*erp::db::Session::defaultSession());
    return *m_colunas;
}

void TF_BancoConfigBoleto::FormShow() {
    // Dropping the cache makes the next check or search read the columns again, so a change in the
    // table is seen without recreating the form.
    m_colunas.reset();
    TF_DetailGrid5::FormShow();
}

void TF_BancoConfigBoleto::DBEdit2Exit() {
    if (pm::CampoMapaValido(DBEdit2->text(), colunas())) return;
    erp::ui::dialogs().MessageDlg(kCampoInvalido, erp::ui::MsgDlgType::Error, erp::ui::MsgDlgButtons::Ok);
    DBEdit2->setFocus();
}

void TF_BancoConfigBoleto::B_CampoClick() {
    DBEdit2->setFocus();
    if (!F_PesquisaGlobal5) return;
    // The names come from the modality row itself, each one a bound value.
    QStringList partes;
    std::vector<std::pair<QString, QVariant>> valores;
    for (const auto& [nome, tipo] : colunas()) {
        // The size is taken before the pair is added, so binds start at C1. Two columns give
        // "SELECT :C1 ... UNION ALL SELECT :C2 ...", with the names travelling as values in the
        // same order.
        const QString p = QStringLiteral("C%1").arg(valores.size() + 1);
        partes << QStringLiteral("SELECT :%1 \"Nome do Campo\" FROM DUAL").arg(p);
        valores.emplace_back(p, nome);
    }
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(partes.join(QStringLiteral(" UNION ALL ")), 1, 1, 1, pgWordSearch, valores);
    if (escolhido.isNull()) return;
    // A field can be assigned only while its row is being edited. A row already in insert or edit
    // state keeps that state.
    if (MainTable->State() == erp::db::DataSetState::Browse) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("NOME_CAMPO"))->SetAsString(escolhido.toString());
}

void TF_BancoConfigBoleto::ConfereLinha(erp::db::DataSet& DataSet) {
    // A name the modality row lacks would be left out of every cut; refused here so the map says what it
    // does.
    if (!pm::CampoMapaValido(DataSet.FieldByName(QStringLiteral("NOME_CAMPO"))->AsString(), colunas()))
        recusa(kCampoInvalido, DBEdit2);
    if (DataSet.FieldByName(QStringLiteral("POSICAO"))->AsInteger() < 1)
        recusa(QStringLiteral("Informe a Posição a partir de 1!"), DBEdit4);
    if (DataSet.FieldByName(QStringLiteral("TAMANHO"))->AsInteger() < 1)
        recusa(QStringLiteral("Informe o Tamanho!"), DBEdit5);
    // The name is stored trimmed and in upper case, so " valor " is saved as "VALOR". This runs
    // inside BeforePost, so the adjusted text is part of the same write.
    DataSet.FieldByName(QStringLiteral("NOME_CAMPO"))
        ->SetAsString(DataSet.FieldByName(QStringLiteral("NOME_CAMPO"))->AsString().trimmed().toUpper());
}

void TF_BancoConfigBoleto::FormClose(erp::ui::TCloseAction& Action) {
    TF_DetailGrid5::FormClose(Action);
    // caNone means the close was turned down and the form stays open, so the map is reopened only
    // when the inherited handler lets the close go on.
    if (Action != erp::ui::TCloseAction::caNone) m_detalhe->ReabreConfigBoleto();
}

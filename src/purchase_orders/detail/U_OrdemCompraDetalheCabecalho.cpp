// The order detail's header lookups: assessor, producer, rural property and buyer, each by code with its
// search and the exit rule that checks the code and fills the row's dependent columns.
#include <QEvent>
#include <QToolButton>

#include "forms/ControlEvents.h"
#include "forms/EditorSupport.h"
#include "forms/U_PesquisaGlobal5.h"
#include "frame/U_Funcoes.h"
#include "platform/core/Errors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbEdit.h"
#include "purchase_orders/detail/OrdemCompraDetalheSql.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/OrdemCompraRegras.h"
#include "purchase_orders/list/U_OrdemCompra.h"

using namespace erp::purchase_orders;
using erp::db::DataSetState;
using erp::ui::MsgDlgButtons;
using erp::ui::MsgDlgType;
namespace sqld = erp::purchase_orders::sql::detalhe;

namespace {

void mensagem(const QString& texto, MsgDlgType tipo) {
    erp::ui::dialogs().MessageDlg(texto, tipo, MsgDlgButtons::Ok);
}

// Focus moves only to a control that can take it now; otherwise the call does nothing, so the
// rules below may call it without checking the form's state first.
void foca(QWidget* w) {
    if (erp::forms::podeTerFoco(w)) w->setFocus();
}

// Runs `sql` with the named parameters bound and tells whether at least one row came back. The
// values of the row are not read, so it fits pure existence checks such as the entity's link to a
// type.
bool temLinha(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    auto q = consulta(sql);
    for (const auto& [nome, valor] : parametros)
        q->ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    q->Open();
    return !q->IsEmpty();
}

} // namespace

void TF_OrdemCompraDetalhe::ligaCabecalho() {
    using erp::ui::connectHandler;
    connectHandler(SpeedButton12, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::SpeedButton12Click);
    connectHandler(SpeedButton9, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::SpeedButton9Click);
    connectHandler(SpeedButton10, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::SpeedButton10Click);
    connectHandler(SpeedButton14, &QToolButton::clicked, this, &TF_OrdemCompraDetalhe::SpeedButton14Click);
    // The exit rules hang on leaving the edits, while the searches further down call the same
    // methods directly. A typed code and a chosen code therefore pass the same checks.
    SetOnExit(DBEdit1, [this](QObject*) { DBEdit1Exit(); });
    SetOnExit(DBEdit2, [this](QObject*) { DBEdit2Exit(); });
    SetOnExit(DBEdit3, [this](QObject*) { DBEdit3Exit(); });
    // The integration edit shares the property's enter and exit rules, so leaving it checks
    // ID_PROPRIEDADE_RURAL again.
    SetOnExit(edtIdOrdemCompraIntegracao, [this](QObject*) { DBEdit3Exit(); });
    SetOnExit(DBEdit7, [this](QObject*) { DBEdit7Exit(); });
    using erp::forms::ControlEvents;
    ControlEvents::on(DBEdit1, {QEvent::FocusIn}, [this] { DBEdit1Enter(); });
    ControlEvents::on(DBEdit3, {QEvent::FocusIn}, [this] { DBEdit3Enter(); });
    ControlEvents::on(edtIdOrdemCompraIntegracao, {QEvent::FocusIn}, [this] { DBEdit3Enter(); });
}

// Gives the entity type code held in the named column of Q_Tipo_Entidade, or 0 while that query is
// closed or empty. The searches append it to their SQL and the exit rules bind it as
// ID_TIPO_ENTIDADE, so the query must be open before either runs.
double TF_OrdemCompraDetalhe::tipoEntidade(const char* coluna) const {
    if (!Q_Tipo_Entidade.Active() || Q_Tipo_Entidade.IsEmpty()) return 0;
    return Q_Tipo_Entidade.FieldByName(QString::fromLatin1(coluna))->AsFloat();
}

// A row already being edited or inserted keeps its state; only a browsed row is switched to edit.
// The exit rules call this before they write any column.
void TF_OrdemCompraDetalhe::editaLinha() {
    if (MainTable->State() != DataSetState::Edit && MainTable->State() != DataSetState::Insert)
        MainTable->Edit();
}

// Closing first makes the query run again with the new parameter. Q_Entidade then stays open on
// this entity, and the assessor and producer rules read ID_ENTIDADE and NOME from it, so no other
// call should move it between their steps.
void TF_OrdemCompraDetalhe::AtivaEntidade(double codigo_entidade) {
    Q_Entidade.Close();
    Q_Entidade.ParamByName(QStringLiteral("ENTIDADE")).SetAsFloat(codigo_entidade);
    Q_Entidade.Open();
}

// ---- searches -------------------------------------------------------------------------------------------

namespace {

// Writes the chosen code into `campo` and runs the edit's exit rule.
void escolhe(TF_OrdemCompraDetalhe& f, QWidget* edit, const char* campo, const QVariant& valor,
             const std::function<void()>& saida) {
    // A null value means nothing was chosen: the row is not put in edit and the exit rule does not
    // run.
    if (valor.isNull()) return;
    if (f.MainTable->State() != DataSetState::Edit && f.MainTable->State() != DataSetState::Insert)
        f.MainTable->Edit();
    f.MainTable->FieldByName(QString::fromUtf8(campo))->SetValue(valor);
    (void)edit;
    // The code was written to the field, not typed, so the exit rule is run here to check it and
    // fill the dependent columns at once. It reads the field, which is why the value must be set
    // first.
    saida();
}

} // namespace

void TF_OrdemCompraDetalhe::SpeedButton12Click() {
    foca(DBEdit1);
    if (!F_PesquisaGlobal5) return;
    // The type code goes through qlonglong because QString::number on a double keeps six
    // significant digits: 1234567 would become 1.23457e+06 inside the SQL.
    const QVariant v = F_PesquisaGlobal5->Open(
        sqld::PesquisaAssessor + QString::number(qlonglong(tipoEntidade("Assessor"))), 1, 2, 3, pgWordSearch);
    escolhe(*this, DBEdit1, "Código Assessor", v, [this] { DBEdit1Exit(); });
}

void TF_OrdemCompraDetalhe::SpeedButton9Click() {
    foca(DBEdit2);
    if (!F_PesquisaGlobal5) return;
    const QVariant v = F_PesquisaGlobal5->Open(sqld::PesquisaPecuarista +
                                                   QString::number(qlonglong(tipoEntidade("Proprietario"))),
                                               1, 2, 3, pgWordSearch);
    escolhe(*this, DBEdit2, "Código Pecuarista", v, [this] { DBEdit2Exit(); });
}

void TF_OrdemCompraDetalhe::SpeedButton10Click() {
    foca(DBEdit3);
    // Cleared after the focus call, since entering DBEdit3 stores its text in GuardaEntradaUF.
    GuardaEntradaUF.clear();
    GuardaSaidaUF.clear();
    if (!F_PesquisaGlobal5) return;
    // Only the current producer's properties are offered. DBEdit2Exit fills this column, so the
    // producer has to be settled before the property is searched.
    const qlonglong dono =
        qlonglong(MainTable->FieldByName(QStringLiteral("ID_ENTIDADE_PROPRIETARIO"))->AsFloat());
    const QVariant v = F_PesquisaGlobal5->Open(sqld::PesquisaPropriedade.arg(dono), 1, 2, 3, pgWordSearch);
    escolhe(*this, DBEdit3, "ID_PROPRIEDADE_RURAL", v, [this] { DBEdit3Exit(); });
}

void TF_OrdemCompraDetalhe::SpeedButton14Click() {
    if (!F_PesquisaGlobal5) return;
    const QVariant v = F_PesquisaGlobal5->Open(sqld::PesquisaComprador, 2, 1, 3, pgWordSearch);
    escolhe(*this, DBEdit7, "Código Funcionário", v, [this] { DBEdit7Exit(); });
}

// ---- exit rules -----------------------------------------------------------------------------------------

void TF_OrdemCompraDetalhe::DBEdit1Enter() {
    // Keeps the assessor code as it stood before the user edits it.
    vAssessorAnterior = int(MainTable->FieldByName(QStringLiteral("Código Assessor"))->AsInteger());
}

void TF_OrdemCompraDetalhe::DBEdit1Exit() {
    editaLinha();
    // Starts from false, so an empty assessor leaves through the early return without typed
    // commission; atualizaDigitaComissao at the end decides it for the others.
    digita_comissao = false;
    // The column names carry accents, so they must be read as UTF-8; Latin-1 would split the ó of
    // "Código" into two characters and the field would not be found.
    auto campo = [this](const char* n) { return MainTable->FieldByName(QString::fromUtf8(n)); };
    const QVariant codigo = campo("Código Assessor")->Value();
    double id = 0;
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        campo("ID_ENTIDADE_ACESSOR")->Clear();
    } else {
        AtivaEntidade(codigo.toDouble());
        // A code without an entity gives id 0, which is also what the row receives.
        id = Q_Entidade.IsEmpty() ? 0 : Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
        campo("ID_ENTIDADE_ACESSOR")->SetAsFloat(id);
    }
    // This test is wider than the one above: a code of 0 is not blank, so it has been looked up,
    // yet it ends here with the name cleared.
    if (vazioOuZero(codigo)) {
        campo("Assessor Pecuário")->Clear();
        return;
    }
    if (EntidadeAtiva(id) != 1) {
        mensagem(msg::AssessorInativo, MsgDlgType::Error);
        throw erp::core::EAbort();
    }
    // Being an active entity is not enough; it must also be linked to the assessor type. The name
    // is copied from Q_Entidade, still open on this code.
    if (temLinha(sqld::Relacionamento,
                 {{"ID_ENTIDADE", id}, {"ID_TIPO_ENTIDADE", tipoEntidade("Assessor")}})) {
        campo("Assessor Pecuário")->SetValue(Q_Entidade.FieldByName(QStringLiteral("NOME"))->Value());
    } else {
        mensagem(msg::AssessorNaoValido, MsgDlgType::Information);
        campo("Código Assessor")->Clear();
        foca(DBEdit1);
        campo("Assessor Pecuário")->Clear();
    }
    atualizaDigitaComissao(id);
}

void TF_OrdemCompraDetalhe::DBEdit2Exit() {
    editaLinha();
    auto campo = [this](const char* n) { return MainTable->FieldByName(QString::fromUtf8(n)); };
    const QVariant codigo = campo("Código Pecuarista")->Value();
    double id = 0;
    if (!codigo.isNull() && !codigo.toString().trimmed().isEmpty()) {
        AtivaEntidade(codigo.toDouble());
        id = Q_Entidade.IsEmpty() ? 0 : Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
        campo("ID_ENTIDADE_PROPRIETARIO")->SetAsFloat(id);
        campo("ID_PECUARISTA")->SetAsFloat(id);
        // Runs once the new producer's id is in the row.
        AtualizaCartaoAssinatura();
    }
    if (vazioOuZero(codigo)) {
        campo("Pecuarista")->Clear();
    } else {
        if (EntidadeAtiva(id) != 1) {
            mensagem(msg::PecuaristaInativo, MsgDlgType::Error);
            throw erp::core::EAbort();
        }
        if (temLinha(sqld::Relacionamento,
                     {{"ID_ENTIDADE", id}, {"ID_TIPO_ENTIDADE", tipoEntidade("Proprietario")}})) {
            campo("Pecuarista")->SetValue(Q_Entidade.FieldByName(QStringLiteral("NOME"))->Value());
        } else {
            mensagem(msg::PecuaristaNaoValido, MsgDlgType::Information);
            foca(DBEdit2);
            campo("Pecuarista")->Clear();
        }
        // The stored value is replaced only when the producer has a row here; otherwise the column
        // keeps what it had.
        auto prev = consulta(sqld::Previdencia);
        prev->ParamByName(QStringLiteral("ID_ENTIDADE")).SetAsFloat(id);
        prev->Open();
        if (!prev->IsEmpty())
            campo("previdencia")->SetValue(prev->FieldByName(QStringLiteral("PREVIDENCIA"))->Value());
        if (const auto funrural = leFunrural(id)) {
            DBCheckBox4->setVisible(funrural->destaca == 1);
            // A new order always counts as changed. On a stored order the code is compared as text
            // with its stored value: 120 left at 120 is unchanged, 120 replaced by 135 is changed.
            // funruralLivre uses this to decide, and when it returns nothing the Funrural column
            // stays as it is.
            const bool mudou = MainTable->State() == DataSetState::Insert ||
                               VarToStr(campo("Código Pecuarista")->OldValue()) != VarToStr(codigo);
            if (const auto livre = funruralLivre(*funrural, mudou)) campo("Funrural")->SetAsInteger(*livre);
        }
        // Comes after the name is filled because the message quotes it together with the code. A
        // refusal aborts, so the slaughter responsible below is not refreshed.
        if (!m_lista.validarOCTerceiro()) {
            mensagem(msg::estoqueTerceiro(codigo.toString(), campo("Pecuarista")->AsString()),
                     MsgDlgType::Warning);
            foca(DBEdit2);
            throw erp::core::EAbort();
        }
    }
    // Also reached with an empty producer code, but not after one of the aborts above.
    AtualizaResponsavelAbate(campo("TIPO_ABATE")->AsString());
}

void TF_OrdemCompraDetalhe::DBEdit3Enter() {
    // The text is taken from DBEdit3 even when the focus entered the integration edit.
    GuardaEntradaUF = DBEdit3->text();
}

void TF_OrdemCompraDetalhe::DBEdit3Exit() {
    editaLinha();
    auto campo = [this](const char* n) { return MainTable->FieldByName(QString::fromUtf8(n)); };
    const QVariant propriedade = campo("ID_PROPRIEDADE_RURAL")->Value();
    // Without a property its descriptive columns are emptied, and the items' reference prices are
    // still refreshed because they depend on the property.
    if (vazioOuZero(propriedade)) {
        for (const char* c :
             {"Propriedade Rural", "Cidade", "Distância Asfalto", "Distância Terra", "UF", "Distância Total"})
            campo(c)->Clear();
        AtualizaPautaItens();
        return;
    }
    // Both refusals return to the edit without an abort and before any dependent column is
    // written, so the row still shows the previous property's data.
    if (!m_lista.ValidaPropriedade(campo("ID_ENTIDADE_PROPRIETARIO")->AsFloat(), propriedade.toDouble())) {
        foca(DBEdit3);
        return;
    }
    if (const QString bloqueio = m_lista.bloqueioPropriedade(propriedade); !bloqueio.isEmpty()) {
        mensagem(bloqueio, MsgDlgType::Warning);
        foca(DBEdit3);
        return;
    }
    // Stored only for a property that passed both checks.
    GuardaSaidaUF = DBEdit3->text();
    auto q = consulta(sqld::CidadePropriedade);
    q->ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).SetValue(propriedade);
    q->Open();
    if (!q->IsEmpty()) {
        auto de = [&q](const char* n) { return q->FieldByName(QString::fromUtf8(n))->Value(); };
        campo("Propriedade Rural")->SetValue(de("DESCRICAO"));
        campo("Cidade")->SetValue(de("Cidade"));
        campo("NUMERO_CAR")->SetValue(de("NUMERO_CAR"));
        // The property's own distances are provisional: the company's figures replace all three
        // further down when the row is still in edit.
        campo("Distância Asfalto")->SetValue(de("DISTANCIA_ASFALTO"));
        campo("Distância Terra")->SetValue(de("DISTANCIA_TERRA"));
        campo("UF")->SetValue(de("UF"));
        campo("Distância Total")->SetValue(de("DISTANCIA_TOTAL"));
        campo("latitude")->SetValue(de("LATITUDE"));
        campo("longitude")->SetValue(de("LONGITUDE"));
    }
    AtualizaPautaItens();
    // The distances that count are the ones to the company the list works for.
    if (MainTable->State() != DataSetState::Edit && MainTable->State() != DataSetState::Insert) return;
    auto km = consulta(sqld::RetornaKM);
    km->ParamByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).SetValue(propriedade);
    km->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(m_lista.empresaAtual());
    km->Open();
    const double asfalto = km->FieldByName(QStringLiteral("DISTANCIA_ASFALTO"))->AsFloat();
    const double terra = km->FieldByName(QStringLiteral("DISTANCIA_TERRA"))->AsFloat();
    campo("Distância Asfalto")->SetAsFloat(asfalto);
    campo("Distância Terra")->SetAsFloat(terra);
    // The total is derived from the two parts and not read: 40 of asphalt and 12.5 of dirt road
    // give 52.5.
    campo("Distância Total")->SetAsFloat(asfalto + terra);
}

void TF_OrdemCompraDetalhe::DBEdit7Exit() {
    // Unlike the other exit rules, this one never starts an edit; leaving the buyer on a browsed
    // row changes nothing.
    if (MainTable->State() != DataSetState::Edit && MainTable->State() != DataSetState::Insert) return;
    auto campo = [this](const char* n) { return MainTable->FieldByName(QString::fromUtf8(n)); };
    const QVariant codigo = campo("Código Funcionário")->Value();
    if (vazioOuZero(codigo)) {
        campo("Comprador Ordem Compra")->Clear();
        return;
    }
    auto q = consulta(sqld::Funcionario1);
    q->ParamByName(QStringLiteral("CODIGO")).SetValue(codigo);
    q->Open();
    if (!q->IsEmpty()) {
        campo("Comprador Ordem Compra")->SetValue(q->FieldByName(QStringLiteral("NOME"))->Value());
        // The activity check takes the employee's entity id, not the employee code typed in the
        // edit.
        if (EntidadeAtiva(q->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()) != 1) {
            mensagem(msg::CompradorInativo, MsgDlgType::Error);
            throw erp::core::EAbort();
        }
        return;
    }
    // Reached only when no employee has this code. Code and name are both emptied, so an unknown
    // buyer does not stay in the row.
    mensagem(msg::CompradorNaoValido, MsgDlgType::Information);
    campo("Código Funcionário")->Clear();
    foca(DBEdit7);
    campo("Comprador Ordem Compra")->SetAsString(QString());
}

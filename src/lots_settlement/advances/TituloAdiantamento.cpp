/*
 * Turns a stored advance into a payable title through a generator that is registered at run time.
 * The advance is read afresh by its key; one that already has a title just has it opened,
 * otherwise its values are gathered, checked and handed to the generator with a callback. That
 * callback writes the new title's key back to the advance and throws when the advance is no longer
 * free. The generator must be set first, since without one the request ends quietly with no key.
 */
#include "lots_settlement/advances/TituloAdiantamento.h"

#include "frame/U_Funcoes.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

namespace erp::lots_settlement {

namespace {
// Returns a reference to the one stored pointer, so the setter can assign through it. It is null
// until set and is not owned here: whoever registers a generator keeps it alive while titles can
// be made.
GeradorTituloAdiantamento*& gerador() {
    static GeradorTituloAdiantamento* g = nullptr;
    return g;
}

// The outer join keeps the advance when its company has no parameter row; the approval value is
// then null.
const QString kAdiantamento = QStringLiteral(
    "SELECT /*PRG# 3362*/ A.ID_ADIANTAMENTO_COMPRA_GADO, A.SEQUENCIAL_TITULO_PAGAR, "
    "A.SEQUENCIAL_ESPECIE_TITULO,"
    " A.CODIGO_EMPRESA_LOCAL, A.DATA_PAGAMENTO, A.VALOR, A.CODIGO_EMPENHO, O.ID_ORDEM_COMPRA_GADO, "
    "O.CODIGO_EMPRESA,"
    " O.ID_ENTIDADE_PROPRIETARIO, P.APROVACAO_ORDEM_COMPRA"
    "  FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO A, TORQA_PEC.ORDEM_COMPRA_GADO O, TORQA_PEC.PARAMETROS P"
    " WHERE O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO AND P.CODIGO_EMPRESA(+) = O.CODIGO_EMPRESA"
    "   AND A.ID_ADIANTAMENTO_COMPRA_GADO = :ID");
const QString kFornecedor = QStringLiteral(
    "SELECT /*PRG# 3362*/ CODIGO_FORNECEDOR FROM TORQA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID_ENTIDADE ");
const QString kEspecieUsuario = QStringLiteral("SELECT /*PRG# 3362*/ 1 FROM TORQA_FIN.ESPECIE_TITULO_USUARIO "
                                               "WHERE USUARIO = :USUARIO AND ID_ESPECIE_TITULO = :ESPECIE");
// Only an advance still without a title takes the new one: a second workstation's title is refused.
const QString kVincula =
    QStringLiteral("UPDATE /*PRG# 3362*/ TORQA_PEC.ADIANTAMENTO_COMPRA_GADO SET SEQUENCIAL_TITULO_PAGAR = "
                   ":SEQUENCIAL_TITULO_PAGAR"
                   " WHERE ID_ADIANTAMENTO_COMPRA_GADO = :ID AND SEQUENCIAL_TITULO_PAGAR IS NULL");

std::unique_ptr<db::Query> consulta(const QString& sql) {
    auto q = std::make_unique<db::Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(sql);
    return q;
}

// Does not return: the user has seen the message by the time EAbort leaves, so code after a call
// may rely on the refused case being gone.
void recusa(const QString& mensagem, ui::MsgDlgType tipo) {
    ui::dialogs().MessageDlg(mensagem, tipo, ui::MsgDlgButtons::Ok);
    throw core::EAbort();
}
} // namespace

void setGeradorTituloAdiantamento(GeradorTituloAdiantamento* g) {
    gerador() = g;
}

GeradorTituloAdiantamento* geradorTituloAdiantamento() {
    return gerador();
}

std::optional<double> GeraTituloAdiantamento(double idAdiantamento, QWidget* dono) {
    GeradorTituloAdiantamento* g = gerador();
    if (!g) return std::nullopt;
    // The advance as stored, not as a screen last read it: a title made meanwhile is reopened, not doubled.
    auto a = consulta(kAdiantamento);
    a->ParamByName(QStringLiteral("ID")).SetValue(idAdiantamento);
    a->Open();
    if (a->IsEmpty()) return std::nullopt;
    auto campo = [&a](const char* n) { return a->FieldByName(QString::fromLatin1(n)); };
    // An existing title is opened and no key is returned, because none was created by this call.
    if (!campo("SEQUENCIAL_TITULO_PAGAR")->IsNull()) {
        g->AlteraTitulo(campo("SEQUENCIAL_TITULO_PAGAR")->AsFloat(), dono);
        return std::nullopt;
    }
    AdiantamentoParaTitulo dados;
    dados.idAdiantamento = idAdiantamento;
    dados.empresa = campo("CODIGO_EMPRESA")->AsFloat();
    dados.numeroOrdem = campo("ID_ORDEM_COMPRA_GADO")->AsString();
    dados.aprovacaoOrdemCompra = campo("APROVACAO_ORDEM_COMPRA")->Value();
    dados.especie = campo("SEQUENCIAL_ESPECIE_TITULO")->Value();
    dados.empresaLocal = campo("CODIGO_EMPRESA_LOCAL")->Value();
    dados.dataPagamento = campo("DATA_PAGAMENTO")->Value();
    dados.valor = campo("VALOR")->Value();
    dados.empenho = campo("CODIGO_EMPENHO")->Value();
    {
        auto f = consulta(kFornecedor);
        f->ParamByName(QStringLiteral("ID_ENTIDADE")).SetValue(campo("ID_ENTIDADE_PROPRIETARIO")->Value());
        f->Open();
        // No supplier row, or a null code in it, is no reason to refuse here; the field just stays
        // null for the generator.
        if (!f->IsEmpty() && !f->Fields(0)->IsNull()) dados.codigoFornecedor = f->Fields(0)->Value();
    }
    {
        auto e = consulta(kEspecieUsuario);
        e->ParamByName(QStringLiteral("USUARIO")).SetValue(RetornaUsuarioBanco().trimmed().toUpper());
        // An advance without a title type binds null, which equals nothing in SQL, so it finds no
        // permission row and is refused as well.
        e->ParamByName(QStringLiteral("ESPECIE")).SetValue(dados.especie);
        e->Open();
        if (e->IsEmpty()) recusa(kEspecieNaoPermitida, ui::MsgDlgType::Warning);
    }
    // A title due on the zero date or worth nothing is never what the advance meant.
    if (dados.dataPagamento.isNull() || dados.valor.isNull() || dados.valor.toDouble() <= 0)
        recusa(kAdiantamentoIncompleto, ui::MsgDlgType::Warning);

    // The key is captured by value, so the callback does not depend on the query above.
    return g->GeraTitulo(dados, dono, [idAdiantamento](double chave) {
        auto v = consulta(kVincula);
        v->ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).SetValue(chave);
        v->ParamByName(QStringLiteral("ID")).SetValue(idAdiantamento);
        v->ExecSQL();
        // Zero rows means that the advance got a title after the check above, or is gone. Throwing
        // inside the save keeps a second title from being stored.
        if (v->RowsAffected() != 1) throw db::EDatabaseError(kAdiantamentoJaVinculado);
    });
}

} // namespace erp::lots_settlement

/*
 * Passes calls from the order screens to handlers kept in one slot per service, each replaced
 * through its setter. An empty slot means different things: printing, the settlement list and the
 * discount forms do nothing, the contract-price page is null, and the CNPJ check and the webhook
 * fall back to the built-in clients. The slots have no lock, so a setter must not run while
 * another thread calls through them. The order state has no slot and is read straight from the
 * database.
 */
#include "purchase_orders/seams/ServicosOrdemCompra.h"

#include <memory>

#include "frame/U_Funcoes.h"
#include "integrations/U_SEFAZ.h"
#include "integrations/Webhooks.API.OrdemCompraAnimais.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "purchase_orders/list/OrdemCompraSql.h"

namespace erp::purchase_orders {

namespace {
// Built on first use, so a setter that runs during another file's static initialisation still
// finds a live slot.
ConsultaCnpj& consultaAtual() {
    static ConsultaCnpj c;
    return c;
}
EnvioWebhook& envioAtual() {
    static EnvioWebhook e;
    return e;
}
ImpressaoRomaneio& impressaoAtual() {
    static ImpressaoRomaneio i;
    return i;
}
FabricaPrecoContratual& fabricaPrecoContratual() {
    static FabricaPrecoContratual f;
    return f;
}
AberturaAcerto& aberturaAcerto() {
    static AberturaAcerto a;
    return a;
}
FormulariosTabelaDesconto& formulariosTabelaDesconto() {
    static FormulariosTabelaDesconto f;
    return f;
}
} // namespace

void ImprimeRomaneio(QWidget* dono, const RomaneioLote& lote) {
    if (impressaoAtual()) impressaoAtual()(dono, lote);
}

void setImpressaoRomaneio(ImpressaoRomaneio impressao) {
    impressaoAtual() = std::move(impressao);
}

std::unique_ptr<PaginaPrecoContratual> CriaPaginaPrecoContratual(TF_OrdemCompraDetalhe& detalhe,
                                                                 TF_OrdemCompra& lista, QWidget* pagina) {
    if (!fabricaPrecoContratual()) return nullptr;
    return fabricaPrecoContratual()(detalhe, lista, pagina);
}

void setFabricaPrecoContratual(FabricaPrecoContratual fabrica) {
    fabricaPrecoContratual() = std::move(fabrica);
}

void AbreAcerto(QWidget* dono, double idOrdemCompraGado) {
    if (aberturaAcerto()) aberturaAcerto()(dono, idOrdemCompraGado);
}

void setAberturaAcerto(AberturaAcerto abertura) {
    aberturaAcerto() = std::move(abertura);
}

void IncluiTabelaDesconto(QWidget* dono, double ordem, double empresa) {
    // Each form is tested by itself, so a struct with just one of the two filled in is valid.
    if (formulariosTabelaDesconto().inclui) formulariosTabelaDesconto().inclui(dono, ordem, empresa);
}

void AlteraTabelaDesconto(QWidget* dono, db::Query& tabelas) {
    if (formulariosTabelaDesconto().altera) formulariosTabelaDesconto().altera(dono, tabelas);
}

void setFormulariosTabelaDesconto(FormulariosTabelaDesconto formularios) {
    formulariosTabelaDesconto() = std::move(formularios);
}

int ConsultaCNPJ(QWidget* dono, double codigoEmpresa, const QString& cnpj, const QString& uf) {
    if (consultaAtual()) return consultaAtual()(dono, codigoEmpresa, cnpj, uf);
    // unique_ptr deletes the form once the answer is back or an exception passes, so none pile up
    // under `dono`.
    const std::unique_ptr<TF_SEFAZ> sefaz(new TF_SEFAZ(dono));
    return sefaz->ConsultaCNPJ(codigoEmpresa, cnpj, uf);
}

void setConsultaCnpj(ConsultaCnpj consulta) {
    consultaAtual() = std::move(consulta);
}

void EnviaWebhookOrdemCompra(const QString& numero, const QString& operacao) {
    // The fallback below needs its leading `::`; without it the call would resolve to this
    // function and recurse without end.
    if (envioAtual()) {
        envioAtual()(numero, operacao);
        return;
    }
    ::EnviaWebhookOrdemCompra(numero, operacao);
}

void setEnvioWebhook(EnvioWebhook envio) {
    envioAtual() = std::move(envio);
}

QString situacao_ordem_compra(double idOrdemCompra) {
    auto q = consulta(sql::SituacaoOrdemCompra);
    q->ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(idOrdemCompra);
    q->Open();
    // Trimmed before the emptiness test, so a column of spaces counts as blank too, and callers
    // can compare the two letters exactly.
    const QString s =
        q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("SITUACAO"))->AsString().trimmed();
    return s.isEmpty() ? QStringLiteral("PE") : s;
}

} // namespace erp::purchase_orders

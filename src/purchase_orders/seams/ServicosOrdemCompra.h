#pragma once
// What the order screens use of the lots-and-settlement side and of the outside-service clients, as small
// replaceable entry points: the taxpayer-registry check of a producer's CNPJ, the order's webhook sender
// and the order state as stored. Their full builds plug in here without changing the screens.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class TF_OrdemCompra;
class TF_OrdemCompraDetalhe;

namespace erp::db {
class Query;
}

namespace erp::purchase_orders {

// 0 active, 1 not active, -1 no usable answer (connection failures included); never raises.
using ConsultaCnpj =
    std::function<int(QWidget* dono, double codigoEmpresa, const QString& cnpj, const QString& uf)>;
// The registry form of the outside-service clients, owned by `dono` for the one question.
int ConsultaCNPJ(QWidget* dono, double codigoEmpresa, const QString& cnpj, const QString& uf);
// Replaces the check (tests, other builds); an empty function restores the registry form.
void setConsultaCnpj(ConsultaCnpj consulta);

// Sends order `numero` with operation "I" (approved) or "D" (approval undone) when the integration resource
// "OrdemCompraAnimais" of "ValtorinWebhooks" exists; without it sends nothing and succeeds. A failure raises
// "Erro ao comunicar com o WebHooks \r" and the answer.
using EnvioWebhook = std::function<void(const QString& numero, const QString& operacao)>;
void EnviaWebhookOrdemCompra(const QString& numero, const QString& operacao);
void setEnvioWebhook(EnvioWebhook envio);

// The romaneio of a slaughter lot, printed by the lots side in the configured layout.
struct RomaneioLote {
    double idLoteAbate = 0; // the lot focused on the detail (0: none)
    double codigoEmpresa = 0;
    QDateTime dataAbate;
};
using ImpressaoRomaneio = std::function<void(QWidget* dono, const RomaneioLote& lote)>;
void ImprimeRomaneio(QWidget* dono, const RomaneioLote& lote); // nothing until the module wires it
void setImpressaoRomaneio(ImpressaoRomaneio impressao);

// SITUACAO of the order as stored; "PE" when empty or when there is no such order.
QString situacao_ordem_compra(double idOrdemCompra);

// The detail's page "Preço Contratual", built by the lots-and-settlement code into `pagina`.
class PaginaPrecoContratual {
public:
    virtual ~PaginaPrecoContratual() = default;
    virtual void atualizaPrecosContratos() = 0;
    // Captions the release button from the order's liberado_para_acerto.
    virtual void mostraLiberacao() = 0;
    virtual void btnLiberarAcertoClick() = 0;
    // The page "Acerto" became active: the lot-price grid's columns follow the order's contract.
    virtual void mostraPaginaAcerto() = 0;
    // The order's columns the contract price update fills in at every showing.
    virtual QStringList camposPrecoContrato() const = 0;
};
using FabricaPrecoContratual = std::function<std::unique_ptr<PaginaPrecoContratual>(
    TF_OrdemCompraDetalhe& detalhe, TF_OrdemCompra& lista, QWidget* pagina)>;
// None without a factory (a build without the lots-and-settlement code).
std::unique_ptr<PaginaPrecoContratual> CriaPaginaPrecoContratual(TF_OrdemCompraDetalhe& detalhe,
                                                                 TF_OrdemCompra& lista, QWidget* pagina);
void setFabricaPrecoContratual(FabricaPrecoContratual fabrica);

// The settlement list of order `idOrdemCompraGado`, shown modally over `dono`.
using AberturaAcerto = std::function<void(QWidget* dono, double idOrdemCompraGado)>;
void AbreAcerto(QWidget* dono, double idOrdemCompraGado);
void setAberturaAcerto(AberturaAcerto abertura);

// The forms of an order's discount tables, shown modally over `dono`: "Incluir" links the company's tables
// to order `ordem`; "Alterar" changes the percentage of the current row of `tabelas` (the detail's
// Q_TabelaDesconto). Nothing opens until the module plugs them in.
struct FormulariosTabelaDesconto {
    std::function<void(QWidget* dono, double ordem, double empresa)> inclui;
    std::function<void(QWidget* dono, db::Query& tabelas)> altera;
};
void IncluiTabelaDesconto(QWidget* dono, double ordem, double empresa);
void AlteraTabelaDesconto(QWidget* dono, db::Query& tabelas);
void setFormulariosTabelaDesconto(FormulariosTabelaDesconto formularios);

} // namespace erp::purchase_orders

#pragma once
// What a page of the order detail uses of the detail itself: its controls and header datasets, the order
// list it edits and a few services. The pages see the detail through this, not through its own header, so
// the detail's handlers change without rebuilding its pages.
#include <QString>
#include <QVariant>

class TCF_OrdemCompraDetalhe;
class TF_OrdemCompra;

namespace erp::db {
class Query;
}

namespace erp::purchase_orders {

class PaginasLotesAcerto;

class DetalheOrdemCompra {
public:
    virtual TCF_OrdemCompraDetalhe& tela() = 0;
    virtual TF_OrdemCompra& listaOrdens() = 0;
    virtual double ordem() const = 0;
    virtual double empresa() const = 0;
    // Closes `q`, sets its one parameter and opens it again.
    virtual void reabre(db::Query& q, const QString& parametro, const QVariant& valor) = 0;
    // True while a state operation (the list's or the detail's) rewrites the order: the rows' checks wait.
    virtual bool atualizandoSituacao() const = 0;
    // Saves the order with its payment forms, items and lots in one transaction.
    virtual void gravaTudo() = 0;
    // Saves the order with its children and leaves it in edit (a new order, before its first child row).
    virtual void gravaEAltera() = 0;
    // Puts the order's row into edit unless it is being edited.
    virtual void editaLinha() = 0;
    // The slaughter responsible proposed for slaughter type `tipo` ("P" own, "T" third party).
    virtual void AtualizaResponsavelAbate(const QString& tipo) = 0;
    // Opens the header's `Q_Entidade` on the entity of code `codigo_entidade`.
    virtual void AtivaEntidade(double codigo_entidade) = 0;
    // The lots-and-settlement side's pages; none when that side is not plugged in.
    virtual PaginasLotesAcerto* paginasLotesAcerto() const = 0;

protected:
    ~DetalheOrdemCompra() = default;
};

} // namespace erp::purchase_orders

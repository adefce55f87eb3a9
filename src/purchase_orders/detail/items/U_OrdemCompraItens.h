#pragma once
// The editor of one item of a purchase order over the order detail's item dataset: species, head count,
// average weight, unit price, payment kind, commission rate and justification. TCF_OrdemCompraItens builds
// the controls; TF_OrdemCompraItens applies the item rules to them.
#include <QPointer>
#include <functional>
#include <optional>

#include "forms/C_DetailGrid5.h"
#include "purchase_orders/detail/items/OrdemCompraItensRegras.h"

class QLabel;
class QToolButton;

namespace erp::db {
class DataSource;
}
namespace erp::ui {
class DbEdit;
class DbMemo;
class DbRadioGroup;
} // namespace erp::ui

class TCF_OrdemCompraItens : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The controls bind to `source`, the order detail's item data source.
    explicit TCF_OrdemCompraItens(erp::db::DataSource* source, QWidget* parent = nullptr);

    erp::ui::DbEdit* DBEdit5; // breed code
    QToolButton* b_raca;
    erp::ui::DbEdit* DBEdit_NomeRaca;
    erp::ui::DbEdit* DBEdit1; // species code
    QToolButton* SpeedButton1;
    erp::ui::DbEdit* DBEdit2; // species name
    erp::ui::DbEdit* DBEdit3; // head count
    erp::ui::DbEdit* DBEdit4; // average weight
    QLabel* LabelUnidade;
    erp::ui::DbEdit* DBEdit6; // unit price
    erp::ui::DbRadioGroup* DBRadioGroup1;
    QLabel* LabelComissao;
    erp::ui::DbEdit* DBEditComissao;
    QLabel* LabelJustificativa;
    erp::ui::DbMemo* DBMemoJustificativa;
};

// What the order detail knows of the order when it opens the item dialog.
struct ContextoItensOrdemCompra {
    QString unidadeCompra = QStringLiteral("@");
    QString situacao;
    std::optional<double> idModificaOc;
    bool habilitaBotaoInclui = false;
    int validarEspecieNegociadaOc = 0;
    int validarCotaOc = 0;
    int informarPrecoTabelaOc = 0;
    // The commission setup of the order's assessor.
    bool comissaoPorEspecie = false;
    bool permiteAlterarAliquota = false;
    // The species' negotiated price among the order's negotiated prices; empty when it has none.
    std::function<std::optional<double>(double especie)> valorNegociado;
    // The commission type's rate for the species; refuses with its own message when there is none.
    std::function<double(double especie)> aliquotaComissaoEspecie;
};

class TF_OrdemCompraItens : public TCF_OrdemCompraItens {
    Q_OBJECT
public:
    TF_OrdemCompraItens(erp::db::DataSource* source, ContextoItensOrdemCompra contexto,
                        QWidget* parent = nullptr);
    ~TF_OrdemCompraItens() override;

    void b_racaClick();
    void DBEdit5Exit();
    void SpeedButton1Click();
    void DBEdit1Exit();
    void B_NovoClick() override;
    void B_GravaClick() override;

    // The decision the last showing applied.
    const erp::purchase_orders::DecisaoMostraItem& ultimaDecisao() const { return m_decisao; }

protected:
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    // Refuses (message and abort) a head count, weight or price the row cannot store.
    void confereValores();
    bool alterando() const;

    ContextoItensOrdemCompra m_contexto;
    erp::purchase_orders::DecisaoMostraItem m_decisao;
};

constinit inline QPointer<TF_OrdemCompraItens> F_OrdemCompraItens;

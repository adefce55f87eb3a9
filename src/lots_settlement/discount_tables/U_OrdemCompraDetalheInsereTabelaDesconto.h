#pragma once
// "Ordem Compra Inserir Tabela Desconto": links to an order every discount row of its company, not yet
// linked, that matches the species, band, typification and quality typed (0: any), each with its table's
// percentage and committed on its own.
#include <QPointer>

#include "forms/C_Form5.h"
#include "platform/db/Query.h"

class QLabel;
class QProgressBar;
class QToolButton;
class TNumEdit;

class TF_OrdemCompraDetalheInsereTabelaDesconto : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_OrdemCompraDetalheInsereTabelaDesconto(double ordem, double empresa, QWidget* parent = nullptr);

    erp::db::Query Q_Empresa;
    erp::db::Query Q_Consulta;

    QToolButton* btnConfirma;
    QLabel* lblEmpresa;
    TNumEdit* nedtEspecie;
    QToolButton* btnEspecie;
    QLabel* lblEspecie;
    TNumEdit* nedtClassificacao;
    QToolButton* btnClassificacao;
    QLabel* lblClassificacao;
    TNumEdit* nedtTipificacao;
    QToolButton* btnTipificacao;
    QLabel* lblTipificacao;
    TNumEdit* nedtQualidade;
    QToolButton* btnQualidade;
    QLabel* lblQualidade;
    QProgressBar* barraDeProgresso;

    void btnConfirmaClick();
    void btnEspecieClick();
    void btnClassificacaoClick();
    void btnTipificacaoClick();
    void btnQualidadeClick();
    void nedtEspecieExit();
    void nedtClassificacaoExit();
    void nedtTipificacaoExit();
    void nedtQualidadeExit();

protected:
    void FormShow() override;

private:
    void saiFiltro(TNumEdit* edit, QLabel* rotulo, const char* tabela, const char* chave);
    void pesquisa(TNumEdit* edit, const QString& sql,
                  const std::vector<std::pair<QString, QVariant>>& valores = {});

    double m_ordem;
    double m_empresa;
};

constinit inline QPointer<TF_OrdemCompraDetalheInsereTabelaDesconto> F_OrdemCompraDetalheInsereTabelaDesconto;

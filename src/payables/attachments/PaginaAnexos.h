#pragma once
// The tab "Anexos" of the title detail: the title's attachments, added, changed and deleted through the
// row editor, and opened by writing a private copy handed to the desktop.
#include <QPointer>

#include "payables/detail/TituloDetalheGanchos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QToolButton;
class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_Detalhe_Anexos;
namespace erp::ui {
class DbGrid;
}

namespace erp::payables {

class PaginaAnexos : public ConteudoAbaTitulo {
public:
    PaginaAnexos();
    QWidget* cria(QWidget* pai, db::DataSource& titulo) override;
    void abre(double chaveTitulo) override;
    void aplicaModo(int ativaOuDesativa) override;

    void tabAnexosShow();
    void B_AdicionaAnexosClick();
    void B_ModificaAnexosClick();
    void B_ExcluiAnexosClick();
    // Opens the focused attachment; returns the local copy's path (empty when nothing was opened).
    QString AbreArquivo();

    db::Query Q_TituloPagarAnexos;
    db::DataSource DS_TituloPagarAnexos;
    db::UpdateSQL UPD_TituloPagarAnexos;
    ui::DbGrid* cxGridAnexosDBTV = nullptr;
    QToolButton* B_AdicionaAnexos = nullptr;
    QToolButton* B_ModificaAnexos = nullptr;
    QToolButton* B_ExcluiAnexos = nullptr;
    QPointer<TF_Titulo_Pagar_Detalhe_Anexos> Editor;
    db::Query& Titulo() const;

private:
    void botoes();
    void reabre();
    void AfterInsert();
    void BeforePost();
    void AfterPost();

    TF_Titulo_Pagar_Detalhe* m_detalhe = nullptr;
    QWidget* m_pagina = nullptr;
};

} // namespace erp::payables

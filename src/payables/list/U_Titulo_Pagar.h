#pragma once
// The payable-title list: the data holder of the title detail. In this module it is created only while an
// advance's title is generated or altered and is never shown: its query, its row rules and its alter
// action are what the detail and the advance use.
#include <QPointer>
#include <functional>

#include "forms/C_EntryGrid2.h"
#include "payables/list/TituloPagarRegras.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"

class QComboBox;
class QPushButton;
class QToolButton;
class TF_Titulo_Pagar_DataPagamento;
namespace erp::ui {
class DbGrid;
}
namespace erp::report {
class Report;
}
class QLineEdit;
class QRadioButton;
class QCheckBox;
class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar() override;

    QString sql_titulo_pagar;
    QString v_origem;
    int titulo = 0;
    int vCapitalGiro = 0;
    int utiliza_devolucao = 0;
    int v_CadastroContrato = 0;

    erp::db::Query Q_Empresa;
    erp::db::DataSource DSEmpresa;
    erp::db::Query Q_TituloPagar;
    // Set while the modality rows save the wallet value through the title's save.
    bool v_atualiza_modalidade = false;
    erp::db::DataSource DS_TituloPagar;
    erp::db::UpdateSQL UpdateSQL1;
    erp::db::Query Q_BloqueiaAlteracaoTitulo;
    // The server's day, the user and the employee's see-everyone flag, read before every open.
    erp::db::Query Q_Sessao;

    // The search controls (the list's own screen is not shown in this module).
    QCheckBox* CheckBox1; // Abertos
    QCheckBox* CheckBox2; // Liquidados
    QCheckBox* CheckBox3; // Vencidos
    QCheckBox* CheckBox4; // PagFor
    QComboBox* ComboBox1; // field
    QComboBox* ComboBox2; // operator
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QComboBox* Combo_Empresa; // over Q_Empresa; "<Todas>" is code 0
    QPushButton* B_Pesquisa;
    erp::ui::DbGrid* DBGrid1;
    QToolButton* B_Recibo;
    QToolButton* b_solicitacao; // never made visible

    void B_PesquisaClick();
    void Combo_EmpresaCloseUp();
    void CheckBox4Click();
    void CheckBox2Click();
    void B_NovoClick();
    void B_ExcluiClick() override;
    void Q_TituloPagarBeforeDelete();
    void B_PrintClick() override;
    // The printed list of the rows shown, PDF to `arquivo`; the name written, empty without rows.
    QString GravaListagemPdf(const QString& arquivo);
    void b_solicitacaoClick();
    // Where the cheque request goes; empty: the default printer.
    std::function<void(erp::report::Report&)> imprimeSolicitacao;
    void B_ReciboClick();
    // The keys of the grid's selected rows, in row order.
    QList<QVariant> chavesSelecionadas();

    void Q_TituloPagarBeforeOpen();
    void Q_TituloPagarAfterOpen();
    void Q_TituloPagarAfterInsert();
    void Q_TituloPagarBeforePost();
    void Q_TituloPagarAfterPost();
    void Q_TituloPagarAfterEdit();
    void B_AlteraClick() override;
    void ComboBox1Change();

    // True when the emission window applies to the current row (inserted, origin D, N > 0).
    bool habilitarDataEmissao();
    // The window's days (TORQA_FIS.PARAMETRO_CONTABIL), 0 when absent.
    int diasJanelaEmissao();
    // The origin choices of the detail after a post and on entering edit.
    void HabilitaOrigens();

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    QStringList m_blocosLigados; // the blocks the last open left on
    int m_hoje = 0;              // the server's day of the last open
    void preencheEmpresas();
    void ligaParametrosDaLista();
    void montaGrade();
    void recusa(const QString& mensagem, erp::ui::MsgDlgType tipo, QWidget* foco = nullptr);
};

constinit inline QPointer<TF_Titulo_Pagar> F_Titulo_Pagar;

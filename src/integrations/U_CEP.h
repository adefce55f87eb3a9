#pragma once
// Postal-code client: Consulta looks one CEP up in the postal-code service and adds its town and CEP to
// the ERP's tables when missing; Pesquisa shows the address search ("Pesquisa CEP").
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "forms/C_Global_Form5.h"
#include "platform/db/ClientDataset.h"
#include "platform/db/DataSet.h"

class TNumEdit;
namespace erp::ui {
class DbGrid;
}

struct TDadosCEP {
    double IDCidade = 0;
    QString CodigoMunicipio;
    QString CEP;
    QString Endereco;
    QString UF;
    QString Municipio;
    QString Bairro;
};

// MD5 (32 hexadecimal characters) of this program's fixed pieces around `chave`.
QString CalculaTokenCep(const QString& chave);
// Eight digits as "#####-###" (a hyphen after the fifth character, or at the end of a shorter text).
QString CepComHifen(QString cep);
// The database name in upper case followed by the digits of the current company's CNPJ; empty when the
// company has no row.
QString ChaveEmpresaBanco();
// "SR:... CL:... DB:... U:... UC:...": the caller's database connection.
QString InfoSessaoBanco();

class TF_CEP : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_CEP(QWidget* parent = nullptr);
    ~TF_CEP() override;

    TDadosCEP Dados;

    // 0 found (Dados filled), -1 malformed or not found, 9 the query failed.
    int Consulta(const QString& pCEP);
    // The address search, modal: -2 when cancelled, else Consulta of the chosen row's CEP.
    int Pesquisa();
    void Inicializa();
    void SincronizaTabelas();

    QLabel* LMunicipio;
    QLineEdit* edMunicipio;
    QLabel* LUF;
    QLineEdit* edUF;
    QLabel* LEndereco;
    QLineEdit* edEndereco;
    QLabel* LBairro;
    QLineEdit* edBairro;
    QLabel* LLimite;
    TNumEdit* edLimite;
    QLabel* LResultados;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Localiza;
    erp::ui::DbGrid* cxGrid1DBTableView1;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    erp::db::ClientDataset CDS_Resultado;
    erp::db::DataSource DS_Resultado;

    void B_LocalizaClick();
    void B_OKClick();
    void B_CancelaClick();
    void cxGrid1DBTableView1DblClick();
    void Pesquisar1Click();
    void OK1Click();
    void Cancela1Click();

protected:
    void FormShow() override;
};

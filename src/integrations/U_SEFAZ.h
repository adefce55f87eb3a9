#pragma once
// Taxpayer-registry check: ConsultaCNPJ asks the state registry, through the company's tax-document
// gateway or the electronic-invoice component, whether a CNPJ is active, keeping answers for a day; the
// same form is the interactive dialog "Consulta Cadastro".
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "platform/ui/Form.h"

class TF_CEP;

struct TXMLCadastro {
    QString XML;
    QString SituacaoRetorno;
    QString MotivoRetorno;
    QString SituacaoCadastro;
    QString Nome;
    QString Fantasia;
    QString CNPJ;
    QString IE;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString CEP;
    QString UF;
    QString RegimeApuracao;
    QString CNAE;
};

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

// The text between the first "<tag>" and the first "</tag>"; empty when either is missing.
QString GetValueTag(const QString& sTag, const QString& sXML);
bool FindString(const QString& sSubString, const QString& sString);

class TF_SEFAZ : public erp::ui::TForm {
    Q_OBJECT
public:
    explicit TF_SEFAZ(QWidget* parent = nullptr);
    ~TF_SEFAZ() override;

    TXMLCadastro XMLCadastro;

    // 0 active, 1 not active, -1 no usable answer. CodigoEmpresa is not read: the gateway settings are
    // those of the connection's current company.
    int ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF);
    // The dialog, modal; returns the code of the last "Prosseguir" (0 when none ran).
    int ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ);
    void Inicializa(double CodigoEmpresa);
    QString NomeDocumento() const;

    QLabel* LUF;
    QComboBox* cmbUF;
    QLabel* LTipoDocumento;
    QLineEdit* edDocumento;
    QPushButton* cxButton1;
    QLabel* LProgressoTitulo;
    QLabel* LProgresso;
    QFrame* Panel1;
    QLabel* LNome;
    QLabel* L_nome;
    QLabel* LEndereco;
    QRadioButton* R_endereco1;
    QLabel* LEnderecoCep;
    QLabel* L_cep;
    QRadioButton* R_endereco2;
    QPushButton* b_confirmar;

    void cxButton1Click();
    void b_confirmarClick();
    // Drops every typed character: the UF comes from the list only.
    void cmbUFKeyPress(QChar& Key);

    TF_CEP* F_CEP() const { return _F_CEP.get(); }
    int Resultado() const { return _Resultado; }

protected:
    void FormCreate() override;
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ExecutaConsultaCadastro(const QString& Documento, const QString& UF, TXMLCadastro& Cadastro);
    void progresso(const QString& texto);

    double _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    QString _Documento;
    int _Resultado = 0;
    std::unique_ptr<TF_CEP> _F_CEP;
    int v_Height = 0;
};

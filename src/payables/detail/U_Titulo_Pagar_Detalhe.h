#pragma once
// The payable-title detail: one title of the title list's dataset, entered, edited or consulted. It edits
// no dataset of its own: its controls are bound to the list's data source. Its tabs beyond the header and
// the document are filled through the hooks of TituloDetalheGanchos.h.
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

#include "forms/C_DetailGrid2.h"
#include "payables/detail/TituloDetalheGanchos.h"
#include "payables/detail/TituloDetalheRegras.h"
#include "platform/db/Query.h"

class QLabel;
class QTabWidget;
class QToolButton;
namespace erp::ui {
class DbEdit;
class DbDateEdit;
class DbMemo;
class DbComboBox;
class DbRadioGroup;
class DbText;
class DbGrid;
} // namespace erp::ui

class TF_Titulo_Pagar;

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_Detalhe(QWidget* parent = nullptr);
    ~TF_Titulo_Pagar_Detalhe() override;

    // The list whose dataset the controls edit; set by the list when it creates the detail.
    void LigaLista(TF_Titulo_Pagar* lista);

    int AtivaOuDesativa = 0;
    int oldOrigem = -1;
    int gerou_parcela = 0;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;
    bool nao_gravou = false;

    // Header.
    erp::ui::DbRadioGroup* RG_Origem;
    erp::ui::DbEdit* DBEdit20; // company
    QToolButton* b_Empresa;
    erp::ui::DbText* lblRazaoEmpresa;
    erp::ui::DbEdit* DBEdit13; // local company
    QToolButton* B_Local;
    erp::ui::DbText* lblRazaoLocal;
    erp::ui::DbEdit* DBEdit15; // species
    QToolButton* B_Especie;
    erp::ui::DbText* lblEspecie;
    erp::ui::DbEdit* DBEdit1; // number
    erp::ui::DbEdit* DBEdit2; // supplier
    QToolButton* b_Fornecedor;
    erp::ui::DbText* lblFornecedor;
    erp::ui::DbText* lblCgcFornecedor;
    erp::ui::DbEdit* DBEdit_Contrato;
    QToolButton* b_Contrato;
    erp::ui::DbEdit* DBEdit_Documento;
    QToolButton* b_Matricula;
    erp::ui::DbText* lblChave;
    QToolButton* b_parcela;

    QTabWidget* PageControl1;
    QWidget* TabSheet1; // Documento
    QWidget* TabSheet2; // Distribuição Financeira
    QWidget* tbFavorecido;
    QWidget* TabSheet4; // Modalidade Pagamento
    QWidget* TabSheet3; // Histórico Pagamento
    QWidget* TabSheet5; // Ocorrências
    QWidget* tabAnexos;
    QWidget* TabSheet6; // Nota Entrada / Compensação

    // Documento.
    QLabel* lblEmissao;
    erp::ui::DbDateEdit* DBDateEdit1; // emission
    erp::ui::DbDateEdit* DBDateEdit2; // first due date
    erp::ui::DbDateEdit* DBDateEdit3; // due date
    erp::ui::DbEdit* DBEdit_Indice;
    QToolButton* b_Indice;
    erp::ui::DbEdit* DBEdit7; // value
    erp::ui::DbEdit* DBEdit_PercMulta;
    erp::ui::DbEdit* DBEdit_Multa;
    erp::ui::DbEdit* DBEdit_PercMora;
    erp::ui::DbEdit* DBEdit_Mora;
    erp::ui::DbEdit* DBEdit_ValorJuros;
    erp::ui::DbEdit* DBEdit_Desconto;
    erp::ui::DbComboBox* DBCombo_TipoDesconto;
    erp::ui::DbDateEdit* DBDateEdit4; // discount limit
    erp::ui::DbEdit* DBEdit_DescontoDiario;
    erp::ui::DbEdit* DBEdit_Despesas;
    erp::ui::DbEdit* DBEdit_TaxaBoleto;
    erp::ui::DbEdit* DBEdit10; // bank
    QToolButton* b_Banco;
    erp::ui::DbText* lblNomeBanco;
    erp::ui::DbEdit* DBEdit_TituloBanco;
    erp::ui::DbMemo* DBMemo_Observacao;
    erp::ui::DbMemo* DBMemo_ObservacaoPagfor;
    erp::ui::DbText* lblSituacao;

    // Favorecido.
    erp::ui::DbEdit* edtFavorecido;
    QToolButton* btnFavorecido;
    erp::ui::DbText* lblRazaoFavorecido;
    QLabel* lblCgcFavorecido;
    erp::ui::DbEdit* edtCgcFavorecido;
    erp::ui::DbText* lblBancoFav;
    erp::ui::DbText* lblAgenciaFav;
    erp::ui::DbText* lblContaFav;

    // Satellite buttons whose rows later tabs fill.
    QToolButton* BtnCustoAdiciona;
    QToolButton* BtnCustoModifica;
    QToolButton* BtnCustoExclui;
    QToolButton* SpeedButton1; // Ad&iciona (modality)
    QToolButton* SpeedButton2; // &Modifica
    QToolButton* SpeedButton3; // Excl&ui
    QToolButton* BtnOcorrenciaAdiciona;
    QToolButton* BtnOcorrenciaExclui;

    erp::db::Query Q_Custo_Titulo_Pagar;
    erp::db::Query Q_Titulo_Modalidade;
    // What the modality tab's grid and the modality editor's controls are bound to.
    erp::db::DataSource DS_Titulo_Modalidade;

    // The title's save ends in the caller's step, inside the save's transaction (before its commit).
    std::function<void(erp::db::Query& titulo)> AoGravarTitulo;
    // Steps of the detail's own tabs, run the same way, after the caller's.
    std::vector<std::function<void(erp::db::Query& titulo)>> PassosAoGravar;

    // Rules of the list that touch the detail.
    void GeraCustoTituloPagar();
    // The cost allocation's total check (message and silent abort when the rows do not add up).
    void Verifica_Rateio();
    // The tab content of that kind, when one was registered.
    template <class T> T* conteudo() const {
        for (const auto& aba : m_abas)
            if (auto* c = dynamic_cast<T*>(aba.get())) return c;
        return nullptr;
    }
    // The list's title dataset (null before LigaLista).
    erp::db::Query* TituloDataset() const;
    void desabilita_origem_avulso();
    void AtivaDesativaControle();
    void VerificaEmpresaPermitida(const QVariant& codigo, QWidget* controle);
    void DefineLocalCobranca();
    // What the last show decided (tests read it; the controls already carry it).
    const erp::payables::ResultadoExibicao& UltimaExibicao() const { return m_exibicao; }

    void B_GravaClickTitulo();
    // Re-reads the stored title into the edit buffer after an occurrence; writes nothing.
    void RecarregaTitulo();

    // Exit rules and lookups of the parties (U_Titulo_Pagar_DetalheParticipantes.cpp).
    void DBEdit20Exit();
    void DBEdit13Exit();
    void DBEdit15Exit();
    void DBEdit1Exit();
    void DBEdit2Exit();
    void edtFavorecidoExit();
    void DBEdit10Exit();
    void b_EmpresaClick();
    void B_LocalClick();
    void B_EspecieClick();
    void b_FornecedorClick();
    void btnFavorecidoClick();
    void b_BancoClick();
    void AplicaMascaraFavorecido(const QString& tipoPessoa);

    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();

    // The content a hook put on a tab (or on the "Documento" tab for the values); null without one.
    erp::payables::ConteudoAbaTitulo* conteudoAba(erp::payables::AbaTitulo aba) const;
    erp::payables::EditorModalidade* editorModalidade() const { return m_editorModalidade.get(); }
    TF_Titulo_Pagar* lista() const { return m_lista; }
    // Set when the title's entry invoice is closed: the modality editor then opens locked.
    bool v_nota_entrada_fechado = false;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormClose(erp::ui::TCloseAction& Action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

private:
    void montaCabecalho(QWidget* painel);
    void montaDocumento();
    void montaFavorecido();
    void montaSatelites();
    void aplica(const erp::payables::EstadoControles& controles);
    void reabilitaAoFechar();
    erp::db::Query& titulo() const;
    bool editandoTitulo() const;
    // Refuses the exit in progress after its message.
    [[noreturn]] void recusaSaida(QWidget* campo);

    TF_Titulo_Pagar* m_lista = nullptr;
    erp::payables::EstadoControles m_antes;
    erp::payables::ResultadoExibicao m_exibicao;
    std::vector<std::unique_ptr<erp::payables::ConteudoAbaTitulo>> m_abas;
    std::unique_ptr<erp::payables::EditorModalidade> m_editorModalidade;
    std::map<erp::payables::AbaTitulo, erp::payables::ConteudoAbaTitulo*> m_porAba;
};

constinit inline QPointer<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;

#pragma once
// What showing the title detail decides, control by control, as one function: the dataset state, the
// mode, the approval, the origin, the configuration and the parameters in; the state of each named
// control out. The form only applies the result.
#include <QString>
#include <QVariant>
#include <map>

namespace erp::payables {

enum class EstadoTitulo { Insercao, Edicao, Consulta };

struct EntradaExibicao {
    EstadoTitulo estado = EstadoTitulo::Consulta;
    int ativaOuDesativa = 0; // 1 editable mode, 0 view only
    QString origem;
    QString situacaoAprovacao;       // "N", "V", "A", "R"
    bool aprovacaoPagamento = false; // APROVACAO_PAGAMENTO = 1
    bool replicacao = false;         // utiliza_replicacao_dados = 1
    bool academico = false;          // utiliza_academico = 1
    bool alteraTituloPagar = false;  // ALTERA_TITULO_PAGAR of the title's company not 0
    QVariant alterarDistribuicao;    // the employee's ALTERAR_DISTRIBUICAO; Null without a row
    bool integradoAnterior = false;  // DATA_INTEGRACAO set and NUMERO_RECNO_DATAFLEX not 0
    bool temPagamentos = false;      // the payment history has rows
    bool tributacaoEntrada = false;  // SEQUENCIAL_TRIBUTACAO_ENTRADA set
    bool localCobranca = false;      // a charge-location parameter row for the company and user
    bool emissaoEditavel = false;    // the list's emission-window rule allows the emission date
};

struct EstadoControle {
    bool habilitado = true;
    bool somenteLeitura = false;
    bool visivel = true;
};

// By control name: the fields and buttons of the form, "RG_Origem.<item>" for one origin choice
// (Academico, Conversao, FolhaPagamento, Adiantamento) and "RG_Origem.itens" for the items' read-only
// switch.
using EstadoControles = std::map<QString, EstadoControle>;

// Every control the show sequence touches, enabled and writable: the state a fresh form starts from.
EstadoControles controlesIniciais();

struct ResultadoExibicao {
    EstadoControles controles;
    bool alteraDistribuicao = false;
    bool mostraNotaEntrada = true; // the entry-invoice tab and the "Emissão" header label
};

// The show sequence over `antes` (what the caller set before showing): later steps override earlier ones.
ResultadoExibicao sequenciaExibicao(const EntradaExibicao& e, EstadoControles antes,
                                    bool alteraDistribuicaoAntes = false);

// The item index of an origin in the origin group (the academic configuration changes the list).
int indiceOrigem(const QString& origem, bool academico);
QString origemDoIndice(int indice, bool academico);

} // namespace erp::payables

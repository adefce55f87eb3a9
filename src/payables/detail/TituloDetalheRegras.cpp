/*
 * Computes the state of the title detail's controls from plain input values, without touching a
 * widget. controlesIniciais gives the starting map, and sequenciaExibicao passes it through
 * insert, approval, mode, origin and taxation steps that all write to the same entries. The last
 * write wins, so the order of the steps is part of the rules and moving one changes the outcome.
 * indiceOrigem and origemDoIndice translate between origin letters and positions in the origin
 * group.
 */
#include "payables/detail/TituloDetalheRegras.h"

#include <QStringList>
#include <initializer_list>

namespace erp::payables {

namespace {
using Nomes = std::initializer_list<const char*>;

// Groups of controls, by the names the form gives them.
const Nomes kEmpresa{"DBEdit20", "b_Empresa"};
const Nomes kLocal{"DBEdit13", "B_Local"};
const Nomes kEspecie{"DBEdit15", "B_Especie"};
const Nomes kFornecedor{"DBEdit2", "b_Fornecedor"};
const Nomes kContrato{"DBEdit_Contrato", "b_Contrato"};
const Nomes kMoeda{"DBEdit_Indice", "b_Indice"};
const Nomes kBanco{"DBEdit10", "b_Banco"};
const Nomes kEncargos{"DBEdit_PercMulta", "DBEdit_PercMora",       "DBEdit_ValorJuros",  "DBEdit_Multa",
                      "DBEdit_Mora",      "DBEdit_DescontoDiario", "DBEdit_TituloBanco", "DBEdit_Despesas"};
const Nomes kCusto{"BtnCustoAdiciona", "BtnCustoModifica", "BtnCustoExclui"};
const Nomes kModalidade{"SpeedButton1", "SpeedButton2", "SpeedButton3"};
const Nomes kOcorrencia{"BtnOcorrenciaAdiciona", "BtnOcorrenciaExclui"};
const Nomes kDesconto{"DBEdit_Desconto", "DBCombo_TipoDesconto", "DBDateEdit4"};
const Nomes kVencimentos{"DBDateEdit2", "DBDateEdit3"};
const Nomes kMemos{"DBMemo_Observacao", "DBMemo_ObservacaoPagfor"};
const Nomes kFavorecido{"edtFavorecido", "btnFavorecido"};

// Writes control states by name into a map it does not own. A name missing from the map is created
// with the default state (enabled, writable, visible) before the flag is set, so a misspelt name
// raises no error and simply leaves the intended control unchanged.
class Aplicacao {
public:
    explicit Aplicacao(EstadoControles& c) : m_c(c) {}
    void habilita(Nomes nomes, bool on) {
        for (const char* n : nomes)
            m_c[QString::fromLatin1(n)].habilitado = on;
    }
    void habilita(const char* nome, bool on) { m_c[QString::fromLatin1(nome)].habilitado = on; }
    void leitura(Nomes nomes, bool somenteLeitura) {
        for (const char* n : nomes)
            m_c[QString::fromLatin1(n)].somenteLeitura = somenteLeitura;
    }
    void leitura(const char* nome, bool somenteLeitura) {
        m_c[QString::fromLatin1(nome)].somenteLeitura = somenteLeitura;
    }
    void visivel(const char* nome, bool on) { m_c[QString::fromLatin1(nome)].visivel = on; }
    // The company follows the replication setting: frozen once replicated.
    void empresaPorReplicacao(bool replicacao) {
        // The button is disabled along with the field, but only the field has a read-only flag to
        // set.
        habilita(kEmpresa, !replicacao);
        leitura("DBEdit20", replicacao);
    }

private:
    EstadoControles& m_c;
};

// The match is exact and case-sensitive, so an empty value matches none of the letters used here.
bool eUmaDe(const QString& v, std::initializer_list<const char*> lista) {
    for (const char* s : lista)
        if (v == QLatin1String(s)) return true;
    return false;
}
} // namespace

// A control newly written by the sequence should be listed here as well: the entry-taxation step
// disables only the entries already in the map, so an unlisted name could escape it.
EstadoControles controlesIniciais() {
    EstadoControles c;
    for (const Nomes& g : {kEmpresa, kLocal, kEspecie, kFornecedor, kContrato, kMoeda, kBanco, kEncargos,
                           kCusto, kModalidade, kOcorrencia, kDesconto, kVencimentos, kMemos, kFavorecido})
        for (const char* n : g)
            c[QString::fromLatin1(n)] = {};
    for (const char* n :
         {"RG_Origem", "RG_Origem.itens", "RG_Origem.Academico", "RG_Origem.Conversao",
          "RG_Origem.FolhaPagamento", "RG_Origem.Adiantamento", "DBEdit1", "DBEdit7", "DBEdit_Documento",
          "b_Matricula", "DBEdit_TaxaBoleto", "DBDateEdit1", "B_Novo", "Novo1", "b_parcela"})
        c[QString::fromLatin1(n)] = {};
    return c;
}

// The academic list has "C" before "O", which shifts the tail: "O" is 5 without it and 6 with it.
// An origin not in the list gives -1, as does "C" when academico is false.
int indiceOrigem(const QString& origem, bool academico) {
    const QStringList itens = academico ? QStringList{"M", "T", "A", "D", "P", "C", "O", "L"}
                                        : QStringList{"M", "T", "A", "D", "P", "O", "L"};
    return int(itens.indexOf(origem));
}

// The inverse of indiceOrigem, valid only with the same academico value: index 5 is "C" in the
// academic list and "O" in the other. An index out of range, including -1 for no selection, gives
// a null string.
QString origemDoIndice(int indice, bool academico) {
    const QStringList itens = academico ? QStringList{"M", "T", "A", "D", "P", "C", "O", "L"}
                                        : QStringList{"M", "T", "A", "D", "P", "O", "L"};
    return indice >= 0 && indice < itens.size() ? itens.at(indice) : QString();
}

// For example, with origin "M", ativaOuDesativa 1 and localCobranca true, the mode step enables
// kLocal and the charge-location step then disables it, so it ends disabled.
ResultadoExibicao sequenciaExibicao(const EntradaExibicao& e, EstadoControles antes,
                                    bool alteraDistribuicaoAntes) {
    ResultadoExibicao r;
    // The result starts from the caller's states, so a control that no step touches keeps what it
    // had.
    r.controles = std::move(antes);
    r.alteraDistribuicao = alteraDistribuicaoAntes;
    Aplicacao a(r.controles);
    const bool inserindo = e.estado == EstadoTitulo::Insercao;
    // This is true for an insertion too, not only for Edicao.
    const bool editando = e.estado != EstadoTitulo::Consulta;
    const QString& origem = e.origem;
    const bool origemComNota = eUmaDe(origem, {"M", "T", "A"});

    // Insert: the header the user fills.
    if (inserindo) {
        a.habilita("RG_Origem", true);
        a.habilita(kEmpresa, true);
        a.habilita(kEspecie, true);
        a.habilita("DBEdit1", true);
        a.habilita(kVencimentos, true);
        a.habilita(kMoeda, true);
        a.habilita("DBEdit7", true);
        a.habilita(kFornecedor, true);
        // The flag starts as true, so an insertion with any origin other than "M", "T" or "A" has
        // to turn it off here.
        r.mostraNotaEntrada = origemComNota;
    }
    // An edited or consulted title under payment approval.
    if (!inserindo && e.aprovacaoPagamento) {
        // Three cases follow. Any other situation, such as "N" or "R", opens the header; "A" or
        // "V" freezes it unless the origin is "P", which stays mostly open but hides the entry
        // invoice. The mode step below rewrites many of these controls, so this is not yet their
        // final state.
        const bool aprovadoOuVisto = eUmaDe(e.situacaoAprovacao, {"A", "V"});
        if (!aprovadoOuVisto) {
            a.habilita("RG_Origem", true);
            a.habilita(kEspecie, true);
            a.habilita("DBEdit1", true);
            a.habilita(kVencimentos, true);
            a.habilita(kMoeda, true);
            a.habilita("DBEdit7", true);
            a.habilita(kFornecedor, true);
            a.habilita(kDesconto, true);
            r.mostraNotaEntrada = origemComNota;
            a.empresaPorReplicacao(e.replicacao);
        } else if (origem != QLatin1String("P")) {
            a.habilita(kLocal, false);
            a.habilita("RG_Origem", false);
            a.habilita(kEspecie, false);
            a.habilita("DBDateEdit1", false);
            a.habilita(kVencimentos, false);
            a.habilita(kMoeda, false);
            a.habilita("DBEdit7", false);
            a.habilita(kFornecedor, false);
            a.habilita(kDesconto, false);
            // DBEdit1 is the one header field left enabled once the title is approved or seen.
            a.habilita("DBEdit1", true);
            r.mostraNotaEntrada = true;
            a.leitura(kMemos, false);
            a.empresaPorReplicacao(e.replicacao);
        } else {
            a.habilita("RG_Origem", true);
            a.habilita(kEspecie, true);
            a.habilita("DBEdit1", true);
            a.habilita(kVencimentos, true);
            a.habilita(kMoeda, true);
            a.habilita("DBEdit7", true);
            r.mostraNotaEntrada = false;
            a.empresaPorReplicacao(e.replicacao);
        }
        // A null value means there is no setting for the employee, so the caller's
        // alteraDistribuicao stands; 0 forbids the change and any other number allows it.
        if (aprovadoOuVisto && !e.alterarDistribuicao.isNull()) {
            const bool pode = e.alterarDistribuicao.toDouble() != 0;
            a.habilita(kCusto, pode);
            r.alteraDistribuicao = pode;
        }
    }
    // Runs after the approval step to undo its lock on the group; origins "O", "L" and "A" and an
    // entry taxation can still lock it again below.
    if (e.integradoAnterior) a.habilita("RG_Origem", true);

    // AtivaDesativaControle.
    if (e.ativaOuDesativa == 1) {
        a.empresaPorReplicacao(e.replicacao);
        a.habilita(kLocal, true);
        a.leitura("RG_Origem.itens", false);
        // An advance's title keeps "&Novo" as its caller left it (see origin A below).
        if (origem != QLatin1String("A")) {
            a.visivel("B_Novo", true);
            a.habilita("Novo1", true);
        }
        a.habilita("b_parcela", true);
        // Editable mode opens the cost buttons whatever the employee's setting was;
        // r.alteraDistribuicao keeps its value and governs them only in view mode.
        a.habilita(kCusto, true);
        a.habilita(kMoeda, true);
        a.habilita(kEncargos, true);
        a.habilita(kBanco, true);
        a.habilita(kOcorrencia, true);
        a.leitura(kMemos, false);
        a.habilita("DBEdit1", true);
        a.habilita("b_Matricula", true);
        a.habilita("DBEdit_TaxaBoleto", true);
    } else {
        a.habilita(kLocal, false);
        a.leitura("RG_Origem.itens", true);
        a.habilita("b_parcela", true);
        // Takes the value settled in the approval step, or the caller's when that step did not set
        // one.
        a.habilita(kCusto, r.alteraDistribuicao);
        a.habilita("Novo1", false);
        a.habilita("B_Novo", false);
        a.habilita(kMoeda, false);
        a.habilita(kEncargos, false);
        a.habilita(kBanco, false);
        a.habilita("DBEdit_TaxaBoleto", false);
        a.empresaPorReplicacao(e.replicacao);
        // Even in view mode, a company that allows changing titles keeps these header fields open,
        // so pode replaces whatever the approval step gave them.
        const bool pode = e.alteraTituloPagar;
        a.habilita(kEspecie, pode);
        a.habilita(kFornecedor, pode);
        a.habilita(kVencimentos, pode);
        a.habilita("DBEdit7", pode);
        a.habilita(kDesconto, pode);
        if (!pode) a.habilita("DBDateEdit1", false);
        a.leitura("DBMemo_Observacao", !pode);
        // Unlike the other memo, this one is read-only here whatever pode says; origin "L" or an
        // entry taxation makes it writable again.
        a.leitura("DBMemo_ObservacaoPagfor", true);
        a.habilita("DBEdit1", pode);
        a.habilita("b_Matricula", pode);
    }

    // A currency with payments stays.
    if (r.controles[QStringLiteral("DBEdit_Indice")].habilitado) a.habilita(kMoeda, !e.temPagamentos);
    // A new title needs its company chosen, so this lifts the freeze the replication setting
    // applied in the mode step. Origins "L" and "M" still disable it afterwards.
    if (inserindo) {
        a.habilita(kEmpresa, true);
        a.leitura("DBEdit20", false);
    }
    // The charge location of an entry-invoice title.
    if (origem == QLatin1String("M")) a.habilita(kLocal, !e.localCobranca);

    // The conversion choice is never open to the user: with origin "O" the whole group is locked,
    // and with any other origin that single item is.
    if (origem == QLatin1String("O")) {
        a.habilita("RG_Origem", false);
    } else {
        a.habilita("RG_Origem.Conversao", false);
    }
    if (editando) a.habilita("RG_Origem.FolhaPagamento", false);

    // Closes nearly the whole header in both modes, which is why it comes after the mode step.
    // Cost, modality and occurrence buttons are not in the list and keep their earlier state.
    if (origem == QLatin1String("L")) {
        a.habilita({"DBEdit1", "DBEdit7", "DBEdit_Documento", "DBEdit_TaxaBoleto", "b_Matricula",
                    "DBDateEdit1", "DBDateEdit4", "DBCombo_TipoDesconto", "DBEdit_Desconto", "RG_Origem"},
                   false);
        a.habilita(kFornecedor, false);
        a.habilita(kLocal, false);
        a.habilita(kEspecie, false);
        a.habilita(kContrato, false);
        a.habilita(kEmpresa, false);
        a.habilita(kMoeda, false);
        a.habilita(kEncargos, false);
        a.habilita(kBanco, false);
        a.habilita(kVencimentos, false);
        a.leitura("DBMemo_Observacao", true);
        // The one memo that stays writable for this origin, even in view mode.
        a.leitura("DBMemo_ObservacaoPagfor", false);
    }
    // Applied for every origin, so the advance item cannot be picked by hand.
    a.habilita("RG_Origem.Adiantamento", false);
    if (origem == QLatin1String("A")) {
        a.habilita("RG_Origem", false);
        a.habilita(kFornecedor, false);
        a.habilita("b_parcela", false);
        // No other title is made from an advance's: only the advance makes it.
        a.habilita({"B_Novo", "Novo1"}, false);
    }
    if (e.tributacaoEntrada) {
        // Everything is switched off first and a short list is switched on again after the loop,
        // so a control added to the map is locked by default. The origin items and the new-title
        // commands are skipped and keep their earlier state; "RG_Origem" itself has no dot, so it
        // is disabled.
        for (auto& [nome, estado] : r.controles) {
            if (nome.startsWith(QLatin1String("RG_Origem.")) || nome == QLatin1String("B_Novo") ||
                nome == QLatin1String("Novo1"))
                continue;
            estado.habilitado = false;
        }
        // Existing cost and modality rows can be changed, but the buttons that add one stay off.
        // This ignores alteraDistribuicao, so BtnCustoModifica is enabled even where the cost
        // buttons were closed above.
        a.habilita("BtnCustoModifica", true);
        a.habilita("SpeedButton2", true);
        a.habilita({"BtnCustoAdiciona", "BtnCustoExclui", "b_parcela"}, false);
        a.leitura(kMemos, false);
        // The loop disabled the memos, so being writable is not enough; they need both flags to
        // accept text.
        a.habilita(kMemos, true);
        a.habilita("SpeedButton3", true);
        a.habilita(kOcorrencia, true);
    }
    // Hidden as well as disabled, which overrides the mode step that makes B_Novo visible.
    if (origem == QLatin1String("T")) {
        a.visivel("B_Novo", false);
        a.habilita("B_Novo", false);
        a.visivel("Novo1", false);
        a.habilita("Novo1", false);
    }
    // Comes after the insertion step, so company and supplier stay locked even while such a title
    // is being inserted.
    if (origem == QLatin1String("M")) {
        a.habilita(kEmpresa, false);
        a.habilita(kFornecedor, false);
    }
    // The last write to the emission date, so emissaoEditavel alone decides it and the earlier
    // settings for approval, mode, origin "L" and taxation do not survive.
    a.habilita("DBDateEdit1", e.emissaoEditavel);

    // View only: nothing that changes where or how the title is paid, nor a new title from it.
    if (e.ativaOuDesativa != 1) {
        // Has to stay last, because earlier steps reopen some of these in view mode too: an entry
        // taxation, for example, enables SpeedButton2 and SpeedButton3, and the view branch
        // enables b_parcela.
        a.habilita(kModalidade, false);
        a.habilita(kFavorecido, false);
        a.habilita({"b_parcela", "B_Novo", "Novo1"}, false);
        a.habilita(kBanco, false);
    }
    return r;
}

} // namespace erp::payables

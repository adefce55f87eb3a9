/*
 * Composes the weighing reports of slaughter lots as lines of text on a MatrixPrinter, then prints
 * them or writes them to text files. A configuration value picks the layout; SpeedButton3Click
 * serves one lot, while ArquivosRomaneioAcerto produces one file per lot. Both can end in
 * romaneioPadrao, which receives its datasets through Fontes and its differences through a
 * Variante. The carcass list has to be read before the summaries, because it fixes the first and
 * last weighing ids that bound their queries. A TextoRomaneio carries the current line from step
 * to step, so each helper starts where the one before it stopped.
 */
#include "lots_settlement/romaneio/U_Romaneio.h"

#include <QHash>
#include <initializer_list>
#include <memory>

#include "forms/ScreenKit.h"
#include "frame/U_Funcoes.h"
#include "lots_settlement/romaneio/RomaneioSql.h"
#include "lots_settlement/romaneio/RomaneioTexto.h"
#include "platform/core/Errors.h"
#include "platform/os/Os.h"
#include "platform/ui/Dialogs.h"

namespace erp::lots_settlement {

using db::Query;
using report::MatrixPrinter;

namespace {

const QString kSemDados = QStringLiteral("Não há dados para impressão do relatório!");

// Builds a query that is bound to the database but still closed. The caller owns it, sets the
// parameters and opens it, usually through reabre.
std::unique_ptr<Query> consulta(const QString& texto) {
    auto q = std::make_unique<Query>();
    q->DatabaseName = QStringLiteral("Data_Base");
    q->SetSQL(texto);
    return q;
}

// Runs a query again with new parameters: close, bind, open. The same dataset can so serve one
// species after another, but the rows of its previous run are gone afterwards. Parameter names are
// plain ASCII, hence fromLatin1.
void reabre(Query& q, std::initializer_list<std::pair<const char*, QVariant>> p) {
    q.Close();
    for (const auto& [nome, valor] : p)
        q.ParamByName(QString::fromLatin1(nome)).SetValue(valor);
    q.Open();
}

// Field names are decoded as UTF-8 because several carry accents, such as "Média" or "Número
// Carcaça1"; read as Latin-1 they would not match the column.
double num(const Query& q, const char* campo) {
    return q.FieldByName(QString::fromUtf8(campo))->AsFloat();
}
QString txt(const Query& q, const char* campo) {
    return q.FieldByName(QString::fromUtf8(campo))->AsString();
}
// Numbers of the header as their shortest text ("12", not "12,00").
QString numTxt(const Query& q, const char* campo) {
    // A null field gives an empty text, so a missing sequence or purchase order leaves its place
    // in the header blank instead of showing 0.
    const db::Field* f = q.FieldByName(QString::fromUtf8(campo));
    return f->IsNull() ? QString() : core::FloatToStr(f->AsFloat());
}

QString configuracao(const char* coluna) {
    return LeConfiguracao(QString::fromLatin1(coluna)).toString();
}

// Looks the company up by its code and gives an empty text when no row comes back, in which case
// the title line is printed without a name.
QString nomeEmpresa(double codigo) {
    auto q = consulta(sql::Empresa);
    q->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetValue(codigo);
    q->Open();
    return q->IsEmpty() ? QString() : txt(*q, "RAZAO_SOCIAL");
}

// The typification codes printed beside the carcasses: nothing for "N" or a typification not found. Read
// once per typification in a run (a lot has a handful), not once per carcass.
class SiglasTipificacao {
public:
    QString operator()(const QVariant& idTipificacao) {
        // The text of the id is the cache key, so equal ids share one entry whatever type the
        // variant holds. A null id becomes the empty key and is cached like the others.
        const QString chave = idTipificacao.toString();
        const auto it = m_lidas.constFind(chave);
        // A hit is told by the iterator and not by the text, since an empty text is a valid cached
        // answer: it stands for "N" or for a typification without a row.
        if (it != m_lidas.constEnd()) return *it;
        // The query is created at the first miss and kept, so a list without rows never builds it
        // and later misses only rebind the id.
        if (!m_consulta) m_consulta = consulta(sql::SiglaTipificacao);
        reabre(*m_consulta, {{"id_tipificacao_gado", idTipificacao}});
        QString sigla = m_consulta->IsEmpty() ? QString() : txt(*m_consulta, "SIGLA");
        // Cleared before it is stored, so that later hits on the same typification return the
        // blank as well.
        if (sigla == QLatin1String("N")) sigla.clear();
        m_lidas.insert(chave, sigla);
        return sigla;
    }

private:
    std::unique_ptr<Query> m_consulta;
    QHash<QString, QString> m_lidas;
};

// What tells the three romaneios of the default family apart.
enum class Variante { Impresso, Email, K };

// The number masks of one romaneio. The defaults are those of the printed form; formatos replaces
// some of them for the other variants. The pointers refer to string literals, so copies of the
// struct stay valid.
struct Formatos {
    const char* cabecas = "00000.0";
    const char* pesoEspecie = "#,##0.00";
    const char* qtdTabela = "0000.0";
    const char* pesoTabela = "#,##0.00";
    const char* qtdClassifB = "0000.0";
    const char* pecas = "00000.0";
};

// Starts from the printed masks and overrides only what differs. Both K and the e-mail drop the
// thousands separator from the weights; the e-mail also drops the decimal place of the head, table
// and piece counts, while K does so only for the classification quantities of sub-layout B.
Formatos formatos(Variante v) {
    Formatos f;
    if (v == Variante::K) {
        f.pesoEspecie = "########0.00";
        f.pesoTabela = "########0.00";
        f.qtdClassifB = "0000";
    } else if (v == Variante::Email) {
        f.cabecas = "00000";
        f.pesoEspecie = "########0.00";
        f.qtdTabela = "0000";
        f.pesoTabela = "########0.00";
        f.qtdClassifB = "0000";
        f.pecas = "00000";
    }
    return f;
}

// The datasets a default-family romaneio reads: the order detail's, or the e-mail's own twins.
struct Fontes {
    // Everything here is a reference, so passing Fontes by value copies no dataset and no number.
    // The objects behind it have to outlive the call.
    Query& cabecalho;
    Query& principal;
    Query& totalizacao;
    Query& especies;
    Query& classificacao;
    Query& tipificacao;
    Query& qualidade;
    Query& layoutD;
    // The weighing ids that bound the summary queries. romaneioPadrao writes them through these
    // references, so the caller's own variables change too.
    double& primeira;
    double& ultima;
};

// The start date recorded as text wins; the slaughter date stands in when that text is empty or
// only blanks, and an invalid date prints as nothing.
QString dataLote(const Query& cab) {
    const QString inicio = txt(cab, "DATA_INICIO").trimmed();
    if (!inicio.isEmpty()) return inicio;
    return dataTexto(cab.FieldByName(QStringLiteral("DATA_ABATE"))->AsDateTime());
}
QString horaLote(const Query& cab) {
    const QString hora = txt(cab, "HORA_INICIO").trimmed();
    // A lot without a start time shows "00:00", so the caption HORA: is always followed by a
    // value.
    return hora.isEmpty() ? QStringLiteral("00:00") : hora;
}

// Prints the remarks on one line, or on two when they exceed 75 characters, and leaves t on the
// last line used, so the caller has to advance. With maximo 150, a text of 100 characters gives 75
// and then 25; whatever lies beyond maximo is cut off.
void observacoes(TextoRomaneio& t, const Query& cab, int maximo) {
    t.imp(1, QStringLiteral("OBS:"));
    const QString obs = txt(cab, "OBSERVACOES");
    if (obs.size() <= 75) {
        t.imp(14, obs);
    } else {
        t.imp(14, obs.left(75));
        t.avanca();
        t.imp(14, obs.mid(75, maximo - 75));
    }
}

// One line of a lot header: the texts at their columns, after moving to the next line.
void linha(TextoRomaneio& t, std::initializer_list<std::pair<int, QString>> campos) {
    t.avanca();
    for (const auto& [coluna, texto] : campos)
        t.imp(coluna, texto);
}

// The lot header in its default form (with the schedule's sequence).
void cabecalhoPadrao(TextoRomaneio& t, const Query& cab) {
    linha(t, {{1, QStringLiteral("PECUARISTA:")},
              {14, txt(cab, "Pecuarista")},
              {65, QStringLiteral("LOTE:")},
              {70, numTxt(cab, "NUMERO_LOTE")}});
    linha(t, {{1, QStringLiteral("PROPRIEDADE:")},
              {14, txt(cab, "Propriedade Rural")},
              {60, QStringLiteral("SEQUENCIA:")},
              {70, numTxt(cab, "SEQUENCIA")}});
    linha(t, {{1, QStringLiteral("CIDADE:")},
              {14, txt(cab, "Cidade")},
              {65, QStringLiteral("OC:")},
              {70, numTxt(cab, "Ordem Compra")}});
    linha(t, {{1, QStringLiteral("QUANTIDADE:")},
              {14, numTxt(cab, "Cabeças")},
              {65, QStringLiteral("UF:")},
              {70, txt(cab, "UF")}});
    linha(t, {{1, QStringLiteral("ESPECIE:")},
              {14, txt(cab, "Espécie")},
              {65, QStringLiteral("DATA:")},
              {70, dataLote(cab)}});
    linha(t, {{1, QStringLiteral("DESTINO:")},
              {14, txt(cab, "DESCRICAO_DESTINO")},
              {65, QStringLiteral("HORA:")},
              {70, horaLote(cab)}});
    t.avanca();
    observacoes(t, cab, 150);
}

// The lot header in the form of layout L (and of the e-mail; K leaves out the destination).
void cabecalhoL(TextoRomaneio& t, const Query& cab, bool destino = true) {
    linha(t, {{1, QStringLiteral("PECUARISTA:")},
              {14, txt(cab, "Pecuarista")},
              {65, QStringLiteral("LOTE:")},
              {70, numTxt(cab, "NUMERO_LOTE")}});
    linha(t, {{1, QStringLiteral("PROPRIEDADE:")},
              {14, txt(cab, "Propriedade Rural")},
              {65, QStringLiteral("OC:")},
              {70, numTxt(cab, "Ordem Compra")}});
    linha(t, {{1, QStringLiteral("CIDADE:")},
              {14, txt(cab, "Cidade")},
              {65, QStringLiteral("UF:")},
              {70, txt(cab, "UF")}});
    // Date and time share the quantity's line in this form, which frees the right side of the
    // lines for species and destination.
    linha(t, {{1, QStringLiteral("QUANTIDADE:")},
              {14, numTxt(cab, "Cabeças")},
              {35, QStringLiteral("DATA:")},
              {41, dataLote(cab)},
              {65, QStringLiteral("HORA:")},
              {70, horaLote(cab)}});
    linha(t, {{1, QStringLiteral("ESPECIE:")}, {14, txt(cab, "Espécie")}});
    if (destino) linha(t, {{1, QStringLiteral("DESTINO:")}, {14, txt(cab, "DESCRICAO_DESTINO")}});
    t.avanca();
    // Without the destination the remarks begin one line higher and may run to 225 characters
    // instead of 150.
    observacoes(t, cab, destino ? 150 : 225);
}

// Writes the head count, total weight and mean on the current line without advancing. The caller
// has to open tot for the wanted species and range first. The figures are right-aligned in fixed
// widths: the total, for instance, takes columns 35 to 44, clear of the unit at 47.
void linhaEspecie(TextoRomaneio& t, const Query& tot, const char* cabecas, const char* peso) {
    t.imp(1, QStringLiteral("QUANT. DE ANIMAIS:"));
    t.imp(20, dir(cabecas, num(tot, "Qtde Cabeças"), 7));
    t.imp(29, QStringLiteral("TOTAL:"));
    t.imp(35, dir(peso, num(tot, "Total Final"), 10));
    t.imp(47, QStringLiteral("Kg"));
    t.imp(51, QStringLiteral("MEDIA:"));
    t.imp(57, dir("########0.00", num(tot, "Média"), 10));
    t.imp(69, QStringLiteral("Kg"));
}

// Heading, rule and rows of a summary table, each row followed by an advance and the page-break step.
template <typename Linha>
void tabela(TextoRomaneio& t, const QString& titulo, int regua, Query& q, Linha linha) {
    // The query must already be open. An empty one still gets its heading and rule, so a caller
    // that wants nothing printed has to test IsEmpty first.
    t.imp(1, titulo);
    t.avanca();
    t.checa();
    t.regua(regua);
    t.avanca();
    t.checa();
    for (q.First(); !q.Eof(); q.Next()) {
        linha(q);
        t.avanca();
        t.checa();
    }
}

// Closes the report with one total line over the lot's weighing range. It relies on f.primeira and
// f.ultima being set by the list that was printed before it.
void resumoFinal(TextoRomaneio& t, Fontes& f, double lote, int regua, const Formatos& fm) {
    t.avanca(2);
    t.checa();
    auto qtde = consulta(sql::QtdeEspecies);
    qtde->ParamByName(QStringLiteral("ID_LOTE_ABATE")).SetValue(lote);
    qtde->ParamByName(QStringLiteral("PRIMEIRA_CABECA")).SetValue(f.primeira);
    qtde->ParamByName(QStringLiteral("ULTIMA_CABECA")).SetValue(f.ultima);
    qtde->Open();
    // The count decides whether the summary appears at all: with zero or less the report ends
    // here, without the RESUMO heading.
    if (num(*qtde, "QTDE") <= 0) return;
    // After the species loop this dataset still holds the last species, so it has to be reopened.
    // The species id is 0 here, where that loop passes the id of a single species.
    reabre(f.totalizacao, {{"LOTE_ABATE", lote},
                           {"ID_ESPECIE_GADO", 0},
                           {"PRIMEIRA_CABECA", f.primeira},
                           {"ULTIMA_CABECA", f.ultima}});
    t.imp(1, QStringLiteral("RESUMO"));
    t.avanca();
    t.checa();
    t.regua(regua);
    t.checa();
    t.avanca();
    t.checa();
    linhaEspecie(t, f.totalizacao, fm.cabecas, fm.pesoEspecie);
}

// The default romaneio and its sub-layouts, printed from the order detail (its datasets), e-mailed (its
// own queries, whole carcasses) or as layout K.
void romaneioPadrao(MatrixPrinter& rd, Fontes f, Variante v, const QString& empresa, bool ultimaDaLista) {
    // The sub-layout shapes the report: A prints the list two carcasses per line under the company
    // name, B, C and D add a line of totals after the list, and D replaces the blocks per species
    // by a single table. With other values none of the four flags is set and the plain form
    // results.
    const QString sub = configuracao("LAYOUT_PESAGEM_CARCACA");
    const bool A = sub == QLatin1String("LAYOUT_A");
    const bool B = sub == QLatin1String("LAYOUT_B");
    const bool C = sub == QLatin1String("LAYOUT_C");
    const bool D = sub == QLatin1String("LAYOUT_D");
    // The table of sub-layout D is 78 columns wide (15+15+12+10+6+10+10), so its rules are drawn
    // at 80 instead of 74.
    const int regua = D ? 80 : 74;
    const Formatos fm = formatos(v);
    TextoRomaneio t(rd);

    if (A) {
        t.imp(1, Centraliza(empresa, 80));
        t.avanca();
    }
    if (v == Variante::Impresso)
        cabecalhoPadrao(t, f.cabecalho);
    else
        cabecalhoL(t, f.cabecalho, v == Variante::Email);
    t.avanca();
    t.regua(regua);
    t.avanca();

    Query& p = f.principal;
    SiglasTipificacao siglaTipificacao;
    // Opened only when closed: the callers have already bound the lot and opened the list, and
    // those rows are kept.
    if (!p.Active()) p.Open();
    // The printed forms arrive with the last id already set by SpeedButton3Click. The e-mail asks
    // for it to be taken from the list, as does a value of 0. This has to come before First, since
    // it moves the cursor to the end.
    if (ultimaDaLista || f.ultima == 0) {
        p.Last();
        f.ultima = num(p, "ID_CARCACA_PESAGEM");
    }
    p.First();
    // Both ends of the range are now known; every summary query below is bound to them, so totals
    // cover the same weighings as the list.
    f.primeira = num(p, "ID_CARCACA_PESAGEM");
    t.direita = false;
    t.offset = 0;
    // The list's fields, looked up once for the whole lot.
    const db::Field* fUnica = p.FieldByName(QStringLiteral("PESAGEM_UNICA"));
    const db::Field* fTipo = p.FieldByName(QStringLiteral("ID_TIPIFICACAO_GADO"));
    const db::Field* fPeso = p.FieldByName(QStringLiteral("Peso"));
    const db::Field* fPeso2 = p.FieldByName(QStringLiteral("Peso2"));
    const db::Field* fNum1 = p.FieldByName(QStringLiteral("Número Carcaça1"));
    const db::Field* fNum2 = p.FieldByName(QStringLiteral("Número Carcaça2"));
    const db::Field* fTotal = p.FieldByName(QStringLiteral("Total"));
    const db::Field* fEspecie = p.FieldByName(QStringLiteral("Espécie"));
    const db::Field* fSequencia = p.FieldByName(QStringLiteral("SEQUENCIA_ABATE_REGISTRO"));
    // The field pointers follow the cursor, so each Next changes what they read. They hold only
    // while p stays open, so nothing inside the loop may reopen it.
    for (; !p.Eof(); p.Next()) {
        t.checa();
        // "U" marks a carcass weighed as one piece: it has one weight and no second side, and it
        // is numbered by the running counter, 0001 for the first, instead of by its carcass
        // number.
        const bool unica = fUnica->AsString() == QLatin1String("U");
        const QString sigla = siglaTipificacao(fTipo->Value());
        // Column shift for sub-layout A: 0 for the left half of the line and 39 for the right, so
        // the right half's number starts at column 40 and its total at 66.
        const int o = t.offset;
        if (A) {
            if (unica) {
                t.imp(o + 1, fmt("0000", ++t.pecas));
                t.imp(o + 6, fmt("000.00", fPeso->AsFloat()));
            } else {
                t.imp(o + 1, fmt("0000", fNum1->AsFloat()));
                t.imp(o + 6, fmt("000.00", fPeso->AsFloat()));
                t.imp(o + 13, fmt("0000", fNum2->AsFloat()));
                t.imp(o + 18, fmt("000.00", fPeso2->AsFloat()));
            }
            t.imp(o + 25, QStringLiteral("="));
            t.imp(o + 27, fmt("000.00", fTotal->AsFloat()));
            t.imp(o + 34, fEspecie->AsString().left(2));
            t.imp(o + 37, sigla);
            // Only the right half moves to the next line. L is therefore the same for both halves
            // of a pair, and the check at the top of the loop cannot put them on different pages.
            if (t.direita) {
                t.direita = false;
                t.offset = 0;
                t.avanca();
            } else {
                t.direita = true;
                t.offset = 39;
            }
            continue;
        }
        if (unica) {
            t.imp(1, fmt("0000", ++t.pecas));
        } else {
            t.imp(1, fmt("0000", fNum1->AsFloat()));
            t.imp(32, fmt("0000", fNum2->AsFloat()));
            t.imp(40, fmt("000.00", fPeso2->AsFloat()));
        }
        t.imp(9, fmt("000.00", fPeso->AsFloat()));
        t.imp(47, QStringLiteral("="));
        t.imp(49, fmt("000.00", fTotal->AsFloat()));
        t.imp(58, fEspecie->AsString().left(10));
        // The cut to ten characters also bounds the sequence printed after it. A code of two
        // leaves the sequence at column 71, five push it to 74, and ten to 79, where its four
        // digits end at 82, within the 90 columns of the page.
        const QString codigo = sigla.left(10);
        if (v == Variante::Impresso) {
            t.imp(68, codigo);
            // The register sequence keeps its column unless the code reaches it: then one blank after.
            t.imp(qMax(71, 68 + int(codigo.size()) + 1), fmt("0000", fSequencia->AsFloat()));
        } else {
            t.imp(69, codigo);
        }
        t.avanca();
    }
    // An odd number of carcasses leaves the last line half filled and not yet closed; without this
    // advance the rule would be written over it.
    if (t.direita) t.avanca();
    t.checa();
    t.regua(regua);
    t.checa();

    const double lote = num(f.cabecalho, "Lote");
    // Sub-layouts B, C and D get one line for the whole range here, with 0 in place of a species
    // id. The species loop reopens the same dataset later, so its figures have to be printed now.
    if (B || C || D) {
        t.avanca();
        reabre(f.totalizacao, {{"LOTE_ABATE", lote},
                               {"ID_ESPECIE_GADO", 0},
                               {"PRIMEIRA_CABECA", f.primeira},
                               {"ULTIMA_CABECA", f.ultima}});
        // The pieces' text reaches column 20, where the weight's blanks begin: the weight goes first so
        // that the last digit of the pieces stays.
        t.imp(20, dir("########0.00", num(f.totalizacao, "TOTAL_FINAL_ITENS"), 15) + QStringLiteral("  Kg"));
        t.imp(1,
              QStringLiteral("Total Pecas: ") + fmt(fm.pecas, num(f.totalizacao, "QTDE_CABECAS_ITENS") * 2));
        t.imp(42, QStringLiteral("Media Arroba: ") +
                      dir("########0.00", num(f.totalizacao, "MEDIA_ARROBA_ITEM"), 8));
    }
    t.avanca();
    t.checa();
    t.avanca();
    t.imp(1, Centraliza(QStringLiteral("TOTAL GERAL"), 80));
    t.avanca();
    t.checa();

    // Sub-layout D puts species, classification, typification and quality in one table. The row
    // columns follow from the heading's widths: 15+15+12+10 = 52, so the quantity starts at 53,
    // the weight at 59 and the mean at 69.
    if (D) {
        t.avanca();
        reabre(f.layoutD,
               {{"ID_LOTE_ABATE", lote}, {"PRIMEIRA_CABECA", f.primeira}, {"ULTIMA_CABECA", f.ultima}});
        const QString titulo =
            AlinhaEsquerda(QStringLiteral("ESPECIE"), 15) +
            AlinhaEsquerda(QStringLiteral("CLASSIFICACAO"), 15) +
            AlinhaEsquerda(QStringLiteral("TIPIFICACAO"), 12) +
            AlinhaEsquerda(QStringLiteral("QUALIDADE"), 10) + AlinhaDireita(QStringLiteral("QTD."), 6) +
            AlinhaDireita(QStringLiteral("PESO"), 10) + AlinhaDireita(QStringLiteral("MEDIA"), 10);
        tabela(t, titulo, 80, f.layoutD, [&](Query& q) {
            t.imp(1, AlinhaEsquerda(txt(q, "Espécie"), 15));
            t.imp(16, AlinhaEsquerda(txt(q, "Classificação"), 15));
            t.imp(31, AlinhaEsquerda(txt(q, "Tipificação"), 12));
            t.imp(43, AlinhaEsquerda(txt(q, "Qualidade"), 10));
            t.imp(53, dir(v == Variante::Email ? "0000" : "0000.0", num(q, "Quantidade"), 6));
            t.imp(59, dir("########0.00", num(q, "Peso"), 10));
            t.imp(69, dir("########0.00", num(q, "Média"), 10));
        });
    } else {
        // One block for each species found in the range. This query drives the loop and must not
        // be reopened inside it; the detail queries are separate datasets.
        reabre(f.especies,
               {{"ID_LOTE_ABATE", lote}, {"PRIMEIRA_CABECA", f.primeira}, {"ULTIMA_CABECA", f.ultima}});
        for (f.especies.First(); !f.especies.Eof(); f.especies.Next()) {
            const QVariant especie = f.especies.FieldByName(QStringLiteral("ID_ESPECIE_GADO"))->Value();
            // Shared by the classification, typification and quality queries. The totals query
            // calls its lot parameter LOTE_ABATE and therefore gets a list of its own.
            const std::initializer_list<std::pair<const char*, QVariant>> params = {
                {"ID_LOTE_ABATE", lote},
                {"ID_ESPECIE_GADO", especie},
                {"PRIMEIRA_CABECA", f.primeira},
                {"ULTIMA_CABECA", f.ultima}};
            reabre(f.totalizacao, {{"LOTE_ABATE", lote},
                                   {"ID_ESPECIE_GADO", especie},
                                   {"PRIMEIRA_CABECA", f.primeira},
                                   {"ULTIMA_CABECA", f.ultima}});
            t.avanca(2);
            t.checa();
            t.imp(1, txt(f.especies, "DESCRICAO"));
            t.checa();
            t.avanca();
            t.regua(regua);
            t.avanca();
            t.checa();
            linhaEspecie(t, f.totalizacao, fm.cabecas, B ? "########0.00" : fm.pesoEspecie);
            t.avanca(2);
            t.checa();
            reabre(f.classificacao, params);
            const char* peso = B ? "########0.00" : fm.pesoTabela;
            // A species without classification rows gets no heading at all here, whereas the
            // typification and quality tables print theirs even when empty.
            if (!f.classificacao.IsEmpty()) {
                // Widths of quantity, weight and mean, from which the row columns are derived.
                // Sub-layout B starts them at 16, 28 and 46; the others at 16, 24 and 39. Change
                // them here and heading and rows stay aligned.
                const int wq = B ? 12 : 8, wp = B ? 18 : 15, wm = B ? 21 : 15;
                const QString titulo = AlinhaEsquerda(QStringLiteral("CLASSIFICACAO"), 15) +
                                       AlinhaDireita(QStringLiteral("QTD."), wq) +
                                       AlinhaDireita(QStringLiteral("PESO"), wp) +
                                       AlinhaDireita(QStringLiteral("MEDIA"), wm);
                tabela(t, titulo, regua, f.classificacao, [&](Query& q) {
                    t.imp(1, AlinhaEsquerda(txt(q, "DESCRICAO"), 15));
                    t.imp(16, dir(B ? fm.qtdClassifB : fm.qtdTabela, num(q, "Quantidade"), wq));
                    t.imp(16 + wq, dir(peso, num(q, "Peso"), wp));
                    t.imp(16 + wq + wp, dir("########0.00", num(q, "Média"), wm));
                });
            }
            t.avanca();
            t.checa();
            reabre(f.tipificacao, params);
            // The same quantity and weight widths as in the classification table, so the figures
            // of both stand under each other; this table has no mean.
            const int wq = B ? 12 : 8, wp = B ? 18 : 15;
            tabela(t,
                   AlinhaEsquerda(QStringLiteral("TIPIFICACAO"), 15) +
                       AlinhaDireita(QStringLiteral("QTD."), wq) + AlinhaDireita(QStringLiteral("PESO"), wp),
                   regua, f.tipificacao, [&](Query& q) {
                       t.imp(1, AlinhaEsquerda(txt(q, "DESCRICAO"), 15));
                       t.imp(16, dir(fm.qtdTabela, num(q, "Quantidade"), wq));
                       t.imp(16 + wq, dir(peso, num(q, "Peso"), wp));
                   });
            // The block of sub-layout B ends with the typifications; the loop goes straight to the
            // next species without a quality table.
            if (B) continue;
            t.avanca();
            t.checa();
            reabre(f.qualidade, params);
            tabela(t,
                   AlinhaEsquerda(QStringLiteral("QUALIDADE"), 15) +
                       AlinhaDireita(QStringLiteral("QTD."), 8) + AlinhaDireita(QStringLiteral("PESO"), 15) +
                       AlinhaDireita(QStringLiteral("MEDIA"), 15),
                   regua, f.qualidade, [&](Query& q) {
                       t.imp(1, AlinhaEsquerda(txt(q, "DESCRICAO"), 15));
                       t.imp(16, dir(fm.qtdTabela, num(q, "Quantidade"), 8));
                       t.imp(24, dir(peso, num(q, "Peso"), 15));
                       t.imp(39, dir("########0.00", num(q, "Média"), 15));
                   });
        }
    }
    // Reached by all sub-layouts, D included, once the tables are done.
    resumoFinal(t, f, lote, regua, fm);
}

} // namespace

// Gives each dataset its name and its statement once; later calls only bind parameters and reopen
// it.
TRomaneio::TRomaneio() {
    forms::setUpQuery(Q_PesagemCarcaca, "Q_PesagemCarcaca", sql::PesagemCarcaca);
    forms::setUpQuery(Q_Principal, "Q_Principal", sql::Principal);
    forms::setUpQuery(Q_Totalizacao, "Q_Totalizacao", sql::Totalizacao);
    forms::setUpQuery(Q_TotalEspecie, "Q_TotalEspecie", sql::TotalEspecie);
    forms::setUpQuery(Q_CalcTotalClassif, "Q_CalcTotalClassif", sql::CalcTotalClassif);
    forms::setUpQuery(Q_TotalTipificacao, "Q_TotalTipificacao", sql::TotalTipificacao);
    forms::setUpQuery(Q_TotalQualidade, "Q_TotalQualidade", sql::TotalQualidade);
    forms::setUpQuery(Q_TotalLayout_D, "Q_TotalLayout_D", sql::TotalLayout_D);
}

// Header and list are reopened together so that both describe the same lot. The print methods
// without a lot argument depend on this having run.
void TRomaneio::abrePrincipal(double lote) {
    reabre(Q_PesagemCarcaca, {{"ID_LOTE_ABATE", lote}});
    reabre(Q_Principal, {{"ID_LOTE_ABATE", lote}});
}

// Prints the lot in the configured layout. It stores the company for the methods that take none,
// opens the lot, notes its last weighing and then hands over to the layout's method. An empty lot
// ends in a message before the printer is opened.
void TRomaneio::SpeedButton3Click(IdLoteAbate lote, CodigoEmpresa empresa, const QDateTime& dataAbate) {
    m_empresa = empresa;
    m_dataAbate = dataAbate;
    // Upper-cased so that the comparisons below do not depend on how the value was typed.
    const QString layout = configuracao("LAYOUT_ROMANEIO_ORDEM_COMPRA").toUpper();
    if (layout == QLatin1String("LAYOUT_H") || layout == QLatin1String("LAYOUT_M") ||
        layout == QLatin1String("LAYOUT_N")) {
        // Layouts H, M and N are handed to the relatorio callback, and this class composes nothing
        // for them. When no callback is set, the click does nothing.
        if (relatorio) relatorio(layout, lote);
        return;
    }
    abrePrincipal(lote.valor);
    if (Q_Principal.IsEmpty()) {
        ui::dialogs().MessageDlg(kSemDados, ui::MsgDlgType::Information, ui::MsgDlgButtons::Ok);
        return;
    }
    Q_Principal.Last();
    // Fixes the upper end of the range before composing; romaneioPadrao and layout L keep it
    // unless it is 0.
    ultima_cabeca = num(Q_Principal, "ID_CARCACA_PESAGEM");
    const IdLoteAbate doLote{num(Q_Principal, "ID_LOTE_ABATE")};
    if (layout == QLatin1String("LAYOUT_I")) return ImprimeRomaneioLayoutI(RDprint1, true, QString(), doLote);
    if (layout == QLatin1String("LAYOUT_J")) return ImprimeRomaneioLayoutJ(RDprint1, true, QString(), doLote);
    RDprint1.setTamanhoQteLinhas(66);
    RDprint1.setTamanhoQteColunas(layout == QLatin1String("LAYOUT_G") ? 80 : 90);
    RDprint1.setTamanhoQteLPP(MatrixPrinter::Lpp::Seis);
    RDprint1.setFonteTamanhoPadrao(MatrixPrinter::Pitch::S10cpp);
    RDprint1.Abrir();
    try {
        if (layout == QLatin1String("LAYOUT_G"))
            ImprimeRomaneioLayoutG(doLote);
        else if (layout == QLatin1String("LAYOUT_L"))
            ImprimeRomaneioLayoutL();
        else if (layout == QLatin1String("LAYOUT_K"))
            ImprimeRomaneioLayoutK();
        else
            ImprimeRomaneioPadrao();
        // Setup comes after the whole text has been composed and before the component is closed.
        RDprint1.Setup();
    } catch (...) {
        // The component is closed on failure too, and the exception goes on to the caller;
        // otherwise it would stay open for the next click.
        RDprint1.Fechar();
        throw;
    }
    RDprint1.Fechar();
}

// Passes the form's own datasets and range, so a run updates primeira_cabeca and keeps the
// ultima_cabeca set by the click. The company name is looked up in any case, though only
// sub-layout A prints it.
void TRomaneio::ImprimeRomaneioPadrao() {
    romaneioPadrao(RDprint1,
                   {Q_PesagemCarcaca, Q_Principal, Q_Totalizacao, Q_TotalEspecie, Q_CalcTotalClassif,
                    Q_TotalTipificacao, Q_TotalQualidade, Q_TotalLayout_D, primeira_cabeca, ultima_cabeca},
                   Variante::Impresso, nomeEmpresa(m_empresa.valor), false);
}

void TRomaneio::ImprimeRomaneioLayoutK() {
    romaneioPadrao(RDprint1,
                   {Q_PesagemCarcaca, Q_Principal, Q_Totalizacao, Q_TotalEspecie, Q_CalcTotalClassif,
                    Q_TotalTipificacao, Q_TotalQualidade, Q_TotalLayout_D, primeira_cabeca, ultima_cabeca},
                   Variante::K, nomeEmpresa(m_empresa.valor), false);
}

// Composes the e-mail form of a lot on a component supplied by the caller. It uses local queries
// and a local range, so the datasets and weighing ids of the form stay as they are. arquivo
// matters only when imprimir is false.
void TRomaneio::ImprimeRomaneioEmailPadrao(MatrixPrinter& rd, bool imprimir, const QString& arquivo,
                                           CodigoEmpresa empresa, IdLoteAbate lote) {
    const QString nome = nomeEmpresa(empresa.valor);
    rd.setTamanhoQteLinhas(66);
    rd.setTamanhoQteColunas(90);
    rd.setTamanhoQteLPP(MatrixPrinter::Lpp::Seis);
    rd.Abrir();
    try {
        // These statements have to return the field names that romaneioPadrao reads from the
        // form's datasets, as the same code prints both. The queries live until the end of the try
        // block, longer than the references in Fontes.
        auto cab = consulta(sql::PesagemCarcaca), lista = consulta(sql::Principal),
             tot = consulta(sql::Totalizacao), esp = consulta(sql::TotalEspecie),
             classif = consulta(sql::CalcTotalClassif), tipo = consulta(sql::TipificacaoCarcacas),
             qual = consulta(sql::QualidadeCarcacas), d = consulta(sql::Layout_DCarcacas);
        // Only the header and the list are opened here. The summaries need the range of weighings,
        // which is known once the list has been read, so romaneioPadrao opens them itself.
        reabre(*cab, {{"ID_LOTE_ABATE", lote.valor}});
        reabre(*lista, {{"ID_LOTE_ABATE", lote.valor}});
        double primeira = 0, ultima = 0;
        romaneioPadrao(rd, {*cab, *lista, *tot, *esp, *classif, *tipo, *qual, *d, primeira, ultima},
                       Variante::Email, nome, true);
        if (imprimir)
            rd.Setup();
        else
            rd.gerarTXT(arquivo);
    } catch (...) {
        rd.Fechar();
        throw;
    }
    rd.Fechar();
}

// Prints layout L: a list with column captions and weights in arrobas, then a block per species
// with its price bands, typifications and qualities. It needs the header and list datasets opened
// by abrePrincipal.
void TRomaneio::ImprimeRomaneioLayoutL() {
    // Gathered for resumoFinal at the end. The range is held by reference, so the first id
    // assigned further down is the one the summary sees.
    Fontes f{Q_PesagemCarcaca,   Q_Principal,      Q_Totalizacao,   Q_TotalEspecie,  Q_CalcTotalClassif,
             Q_TotalTipificacao, Q_TotalQualidade, Q_TotalLayout_D, primeira_cabeca, ultima_cabeca};
    Formatos fm = formatos(Variante::K);
    fm.pesoEspecie = "########0.00";
    TextoRomaneio t(RDprint1);
    t.imp(1, Centraliza(nomeEmpresa(m_empresa.valor), 80));
    t.L = 2;
    cabecalhoL(t, Q_PesagemCarcaca);
    t.avanca();
    t.regua(74);
    t.avanca();

    Query& p = Q_Principal;
    if (!p.Active()) p.Open();
    if (ultima_cabeca == 0) {
        p.Last();
        ultima_cabeca = num(p, "ID_CARCACA_PESAGEM");
    }
    p.First();
    primeira_cabeca = num(p, "ID_CARCACA_PESAGEM");
    // The captions are written once, above the first carcass; pages that follow carry on with the
    // rows alone.
    t.imp(1, QStringLiteral("Seq."));
    t.imp(7, QStringLiteral("Especie"));
    t.imp(20, QStringLiteral("Banda A"));
    t.imp(29, QStringLiteral("Peso A"));
    t.imp(38, QStringLiteral("Banda B"));
    t.imp(46, QStringLiteral("Peso B"));
    t.imp(53, QStringLiteral("="));
    t.imp(56, QStringLiteral("Total(KG)"));
    t.imp(68, QStringLiteral("Peso @"));
    t.avanca();
    t.regua(74);
    t.avanca();
    for (; !p.Eof(); p.Next()) {
        t.checa();
        // A carcass weighed as one piece shows only its running number and its weight on the left;
        // the columns of species and both sides stay empty, while the totals on the right are
        // printed for both kinds.
        if (txt(p, "PESAGEM_UNICA") == QLatin1String("U")) {
            t.imp(1, fmt("0000", ++t.pecas));
            t.imp(6, fmt("000.00", num(p, "Peso")));
        } else {
            t.imp(1, CompletaDireita(fmt("0", num(p, "Item")), 5));
            t.imp(7, txt(p, "Espécie").left(10));
            t.imp(20, fmt("0000", num(p, "Número Carcaça1")));
            t.imp(29, fmt("000.00", num(p, "Peso")));
            t.imp(38, fmt("0000", num(p, "Número Carcaça2")));
            t.imp(46, fmt("000.00", num(p, "Peso2")));
        }
        t.imp(53, QStringLiteral("="));
        t.imp(56, fmt("000.00", num(p, "Total")));
        t.imp(68, fmt("00.00", num(p, "Peso@")) + QStringLiteral(" @"));
        t.avanca();
    }
    t.checa();
    t.regua(74);
    t.checa();
    t.avanca();
    t.checa();
    t.avanca();
    t.imp(1, Centraliza(QStringLiteral("TOTAL GERAL"), 80));
    t.avanca();
    t.checa();

    const double lote = num(Q_PesagemCarcaca, "Lote");
    reabre(Q_TotalEspecie,
           {{"ID_LOTE_ABATE", lote}, {"PRIMEIRA_CABECA", primeira_cabeca}, {"ULTIMA_CABECA", ultima_cabeca}});
    for (Q_TotalEspecie.First(); !Q_TotalEspecie.Eof(); Q_TotalEspecie.Next()) {
        const QVariant especie = Q_TotalEspecie.FieldByName(QStringLiteral("ID_ESPECIE_GADO"))->Value();
        reabre(Q_Totalizacao, {{"LOTE_ABATE", lote},
                               {"ID_ESPECIE_GADO", especie},
                               {"PRIMEIRA_CABECA", primeira_cabeca},
                               {"ULTIMA_CABECA", ultima_cabeca}});
        t.avanca(2);
        t.checa();
        t.imp(1, txt(Q_TotalEspecie, "DESCRICAO"));
        t.checa();
        t.avanca();
        t.regua(74);
        t.avanca();
        t.checa();
        linhaEspecie(t, Q_Totalizacao, "00000.0", "########0.00");
        t.avanca();
        // Second line of the species block, in arrobas. Its figure uses the same columns, 35 to
        // 44, as the weight in kilograms above it.
        t.imp(35, dir("########0.00", num(Q_Totalizacao, "TOTAL@"), 10));
        t.imp(29, QStringLiteral("TOTAL@:")); // its colon stands where the figure's blanks begin
        t.imp(47, QStringLiteral("@"));
        // The caption runs to column 65, into the blanks before the right-aligned figure: the figure goes
        // first so that the caption stays whole.
        t.imp(63, AlinhaDireita(fmt("########0.00", num(Q_Totalizacao, "Média Arroba")) + QStringLiteral("@"),
                                10));
        // The figure's field spans columns 63 to 72 and the caption ends at 65, which leaves seven
        // characters: a mean such as 18.50@ takes six and stays clear of the caption.
        t.imp(51, QStringLiteral("MÉDIA POR CAB.:"));
        t.avanca(2);
        t.checa();
        {
            // Layout L prints the price bands where the default form has its classification table.
            // The query is local to the species and is released at the end of this block; without
            // rows the table is left out, heading included.
            auto faixas = consulta(sql::FaixasPrecificadas);
            reabre(*faixas, {{"ID_LOTE_ABATE", lote},
                             {"ID_ESPECIE_GADO", especie},
                             {"PRIMEIRA_CABECA", primeira_cabeca},
                             {"ULTIMA_CABECA", ultima_cabeca}});
            if (!faixas->IsEmpty()) {
                const QString titulo =
                    AlinhaEsquerda(QStringLiteral("CLASSIFICACAO"), 15) +
                    AlinhaDireita(QStringLiteral("QTD."), 8) + AlinhaDireita(QStringLiteral("PESO"), 12) +
                    AlinhaDireita(QStringLiteral("MEDIA"), 12) + AlinhaDireita(QStringLiteral("MEDIA@"), 12) +
                    AlinhaDireita(QStringLiteral("VALOR@"), 12);
                // The row columns add up the heading's widths: 15 for the description, 8 for the
                // quantity and four times 12, which puts the figures at 16, 24, 36, 48 and 60.
                tabela(t, titulo, 74, *faixas, [&](Query& q) {
                    t.imp(1, AlinhaEsquerda(txt(q, "DESCRICAO"), 15));
                    t.imp(16, dir("0000", num(q, "Quantidade"), 8));
                    t.imp(24, dir("########0.00", num(q, "Peso"), 12));
                    t.imp(36, dir("########0.00", num(q, "Média"), 12));
                    t.imp(48, dir("########0.00", num(q, "Média@"), 12));
                    t.imp(60, dir("########0.00", num(q, "Valor@"), 12));
                });
            }
        }
        const std::initializer_list<std::pair<const char*, QVariant>> params = {
            {"ID_LOTE_ABATE", lote},
            {"ID_ESPECIE_GADO", especie},
            {"PRIMEIRA_CABECA", primeira_cabeca},
            {"ULTIMA_CABECA", ultima_cabeca}};
        t.avanca();
        t.checa();
        reabre(Q_TotalTipificacao, params);
        tabela(t,
               AlinhaEsquerda(QStringLiteral("TIPIFICACAO"), 15) + AlinhaDireita(QStringLiteral("QTD."), 8) +
                   AlinhaDireita(QStringLiteral("PESO"), 15),
               74, Q_TotalTipificacao, [&](Query& q) {
                   t.imp(1, AlinhaEsquerda(txt(q, "DESCRICAO"), 15));
                   t.imp(16, dir("0000.0", num(q, "Quantidade"), 8));
                   t.imp(24, dir("########0.00", num(q, "Peso"), 15));
               });
        t.avanca();
        t.checa();
        reabre(Q_TotalQualidade, params);
        tabela(t,
               AlinhaEsquerda(QStringLiteral("QUALIDADE"), 15) + AlinhaDireita(QStringLiteral("QTD."), 8) +
                   AlinhaDireita(QStringLiteral("PESO"), 15) + AlinhaDireita(QStringLiteral("MEDIA"), 15),
               74, Q_TotalQualidade, [&](Query& q) {
                   t.imp(1, AlinhaEsquerda(txt(q, "DESCRICAO"), 15));
                   t.imp(16, dir("0000.0", num(q, "Quantidade"), 8));
                   t.imp(24, dir("########0.00", num(q, "Peso"), 15));
                   t.imp(39, dir("########0.00", num(q, "Média"), 15));
               });
    }
    resumoFinal(t, f, lote, 74, fm);
}

// Order 123 and lot 45 give ROMANEIO_DE_ABATE_ACERTO_OC123LOTE_45.txt. Order and lot together keep
// the names of one settlement's lots apart.
QString TRomaneio::NomeArquivoRomaneio(double ordem, double lote) {
    return QStringLiteral("ROMANEIO_DE_ABATE_ACERTO_OC") + core::FloatToStr(ordem) + QStringLiteral("LOTE_") +
           core::FloatToStr(lote) + QStringLiteral(".txt");
}

// Writes one text file per lot and returns the paths in the order of the lots. An exception in one
// lot ends the run, and no list is returned.
QStringList TRomaneio::ArquivosRomaneioAcerto(double ordem, const std::vector<double>& lotes,
                                              CodigoEmpresa empresa) {
    const QString layout = configuracao("LAYOUT_ROMANEIO_ORDEM_COMPRA").toUpper();
    QStringList arquivos;
    // Layout H has no text form here, so the caller gets an empty list and has nothing to attach.
    if (layout == QLatin1String("LAYOUT_H")) return arquivos;
    const QString pasta = os::workingFolder();
    for (double lote : lotes) {
        // A component of its own, never given a printer: writing the file prints nothing.
        MatrixPrinter rd;
        // A starting width; the default e-mail form sets its own 90 columns over it.
        rd.setTamanhoQteColunas(80);
        // The name is appended directly to the folder, so the folder text has to end with its
        // separator.
        const QString arquivo = pasta + NomeArquivoRomaneio(ordem, lote);
        // The layouts not named in this chain, K, L, M and N among them, are written in the
        // default e-mail form, even though on screen they have a form or a report of their own.
        if (layout == QLatin1String("LAYOUT_I"))
            ImprimeRomaneioLayoutI(rd, false, arquivo, IdLoteAbate{lote});
        else if (layout == QLatin1String("LAYOUT_J"))
            ImprimeRomaneioLayoutJ(rd, false, arquivo, IdLoteAbate{lote});
        else if (layout == QLatin1String("LAYOUT_G"))
            ImprimeRomaneioEmailLayoutG(rd, false, arquivo, IdLoteAbate{lote});
        else
            ImprimeRomaneioEmailPadrao(rd, false, arquivo, empresa, IdLoteAbate{lote});
        arquivos << arquivo;
    }
    return arquivos;
}

} // namespace erp::lots_settlement

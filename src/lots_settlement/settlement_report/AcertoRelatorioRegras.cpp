/*
 * Computes the rows and totals of a settlement report from one Ordem and keeps no state between
 * calls. Small helpers price a line, pick the live settlements and work out Funrural, Fundesa and
 * the two invoice funds; linhasA and linhasB combine them. linhasA settles the order's totals
 * first, copies them into every row and merges price lines of the same kind. linhasB makes one row
 * per line, sorts them, then passes over them twice, because totals known only at the end must be
 * written on each row. The free functions after linhasB turn amounts and templates into text.
 */
#include "lots_settlement/settlement_report/AcertoRelatorioRegras.h"

#include <QHashFunctions>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "platform/core/Format.h"

namespace erp::lots_settlement::acerto_relatorio {

// Amounts of money end here, at two places: 0.125 gives 0.13 and -0.125 gives -0.13.
double r2(double v) {
    return core::RoundHalfAway(v, 2);
}
// Line totals and average prices keep four places, so that less is lost before the net amounts are
// rounded to two.
double r4(double v) {
    return core::RoundHalfAway(v, 4);
}

namespace {

// An empty value counts as 0. Where empty and 0 must stay apart, the code tests isNull itself
// instead of calling this.
double num(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toDouble();
}

// Gives the order's weight type in the code that Preco::tipoPeso stores, so the two can be
// compared directly.
QString tipoPeso(const Ordem& o) {
    return o.pesoMorto ? QStringLiteral("M") : QStringLiteral("V");
}

// Gross value of a line, not rounded, so each caller picks its own precision. With unit "@" the
// price is for 15 kg: 300 kg at 300.00 gives 90000 / 15 = 6000.00. With another unit the product
// stands as it is.
double base(const Ordem& o, const Preco& p) {
    const double b = p.pesoLiquido * p.valorUnitario;
    return o.unidade == QLatin1String("@") ? b / 15 : b;
}

// Live settlements holding any of `lotes`, each once.
std::vector<const Acerto*> acertosVivos(const Ordem& o, const std::set<qint64>& lotes) {
    std::vector<const Acerto*> out;
    for (const Acerto& a : o.acertos)
        if (a.vivo && std::any_of(a.lotes.begin(), a.lotes.end(), [&](qint64 l) { return lotes.count(l); }))
            out.push_back(&a);
    return out;
}

// A typed advance replaces the settlements' advances instead of adding to them. Otherwise the live
// settlements of the whole order are summed, whether or not their lots are listed.
double adiantamento(const Ordem& o) {
    if (o.informaAdto == 1) return o.adiantamento;
    double s = 0;
    for (const Acerto& a : o.acertos)
        if (a.vivo) s += a.adiantamento;
    return s;
}

// r2(sum of reference × heads × rate / 100) over the items, or over the pauta values at the fallback rate
// when that is 0 or empty.
QVariant fundoItens(const std::vector<const ItemNota*>& itens, bool infra, const double* aliquotaPauta) {
    // No items gives an empty value, which callers can tell from a computed 0.
    if (itens.empty()) return {};
    double x = 0;
    bool algum = false;
    for (const ItemNota* i : itens) {
        const QVariant ref = infra ? i->pautaFundeinfra : i->pautaFundepec;
        // An item without a reference value adds nothing here and does not by itself bring in the
        // fallback, as long as another item yields an amount.
        if (ref.isNull()) continue;
        algum = true;
        x += ref.toDouble() * i->quantidade * (infra ? i->aliquotaFundeinfra : i->aliquotaFundepec) / 100;
    }
    x = r2(x);
    // The choice is made for the whole sum, not per item: 10 heads at reference 200 and rate 0.5
    // give 200 × 10 × 0.5 / 100 = 10.00 and the pauta is not looked at. The test follows the
    // rounding, so a sum below half a cent also falls back.
    if (algum && x != 0) return x;
    double y = 0;
    // A given aliquotaPauta applies to all items; a null pointer means each item's own rate.
    for (const ItemNota* i : itens)
        y += i->pauta * i->quantidade *
             (aliquotaPauta ? *aliquotaPauta : (infra ? i->aliquotaFundeinfra : i->aliquotaFundepec)) / 100;
    return r2(y);
}

// Zero and negative amounts become empty, so the report can leave the field blank instead of
// printing 0.
QVariant positivo(const QVariant& v) {
    return !v.isNull() && v.toDouble() > 0 ? v : QVariant();
}

// Adds only what is positive and stays empty when neither side is. A running sum can therefore
// start from an empty QVariant: empty plus 12.50 is 12.50, and adding an empty value changes
// nothing.
QVariant somaPositivos(const QVariant& a, const QVariant& b) {
    const QVariant pa = positivo(a), pb = positivo(b);
    if (pa.isNull()) return pb;
    if (pb.isNull()) return pa;
    return r2(pa.toDouble() + pb.toDouble());
}

} // namespace

// Collects the ids of live settlements per lot, then reads them back in the order of the listed
// lots, so a lot that is settled but not listed is not reported. A lot without a number is shown
// by its id.
QStringList lotesEmVariosAcertos(const Ordem& o) {
    std::map<qint64, QStringList> acertos;
    for (const Acerto& a : o.acertos)
        if (a.vivo)
            for (qint64 l : a.lotes)
                acertos[l] << QString::number(a.id);
    QStringList out;
    for (const Lote& l : o.lotes) {
        const QStringList& ids = acertos[l.id];
        if (ids.size() > 1)
            out << QStringLiteral("%1: %2").arg(l.numero.isNull() ? QString::number(l.id)
                                                                  : l.numero.toString(),
                                                ids.join(QStringLiteral(", ")));
    }
    return out;
}

// Splits each live settlement's Funrural over its lots by their value. With rate 1.5, bases of
// 6000 and 4000 for lots 7 and 9 and a settled 151.00, the shares are 90.00 and 60.00; the missing
// 1.00 goes to lot 7, which ends with 91.00. Lots in several live settlements add up their shares.
std::map<qint64, double> funruralAcertadoPorLote(const Ordem& o) {
    std::map<qint64, double> out;
    // The empty map reads as 0 for every lot, in funruralAcertado as well as in linhasA.
    if (o.funruralLivre) return out;
    const QString tipo = tipoPeso(o);
    std::map<qint64, double> bases; // Base of each lot's lines of the order's weight type
    for (const Preco& p : o.precos)
        if (p.tipoPeso == tipo) bases[p.idLote] += base(o, p);
    for (const Acerto& s : o.acertos) {
        // The test for lots also protects the min_element below, whose result could not be
        // dereferenced on an empty list.
        if (!s.vivo || s.valorFunrural <= 0 || s.lotes.empty()) continue;
        double soma = 0;
        for (qint64 l : s.lotes) {
            // A lot without lines of the order's weight type gets base 0 from operator[], hence a
            // share of 0.
            const double v = r2(bases[l] * s.aliquotaFunrural / 100);
            out[l] += v;
            soma += v;
        }
        // Keeps the shares equal to the amount settled, whatever the rounding or the rate left
        // over. The difference may be negative.
        out[*std::min_element(s.lotes.begin(), s.lotes.end())] += s.valorFunrural - soma;
    }
    // Adding and subtracting doubles leaves tiny residues; this brings the shares back to whole
    // cents.
    for (auto& [lote, v] : out)
        v = r2(v);
    return out;
}

// Builds the whole map for one lot. Code that goes through many lots should take
// funruralAcertadoPorLote once, as linhasA does.
double funruralAcertado(const Ordem& o, qint64 idLote) {
    const std::map<qint64, double> m = funruralAcertadoPorLote(o);
    const auto it = m.find(idLote);
    return it == m.end() ? 0.0 : it->second;
}

// Heads are counted only on lines of the order's weight type, so an animal weighed both ways is
// not charged twice. A lot with a rate but no such line is kept with 0: 20 heads at 1.25 give
// 25.00, no heads give 0.00.
std::map<qint64, double> fundesaPorLote(const Ordem& o) {
    std::map<qint64, double> porCabeca; // the first live settlement with Fundesa of each lot
    for (const Acerto& s : o.acertos)
        if (s.vivo && !s.fundesaCabeca.isNull())
            for (qint64 l : s.lotes)
                porCabeca.emplace(l, s.fundesaCabeca.toDouble());
    std::map<qint64, double> cabecas;
    const QString tipo = tipoPeso(o);
    for (const Preco& p : o.precos)
        if (porCabeca.count(p.idLote) && p.tipoPeso == tipo) cabecas[p.idLote] += p.quantidade;
    std::map<qint64, double> out;
    for (const auto& [lote, valor] : porCabeca)
        out[lote] = r2(cabecas[lote] * valor);
    return out;
}

// Empty means no live settlement of the lot has a Fundesa rate; 0 means there is a rate but the
// heads or the rate come to nothing.
QVariant fundesaLote(const Ordem& o, qint64 idLote) {
    const std::map<qint64, double> m = fundesaPorLote(o);
    const auto it = m.find(idLote);
    return it == m.end() ? QVariant() : QVariant(it->second);
}

// Before any live settlement exists the funds are estimated from the price lines, by pauta, heads
// and the order's rates. Afterwards they come from invoice items, with natural and legal persons
// computed apart, so each group decides for itself whether to fall back to the pauta.
Fundo fundosA(const Ordem& o) {
    Fundo f;
    if (std::none_of(o.acertos.begin(), o.acertos.end(), [](const Acerto& a) { return a.vivo; })) {
        double p = 0, i = 0;
        for (const Preco& l : o.precos) {
            p += l.pauta * l.quantidade * o.aliquotaFundepec / 100;
            i += l.pauta * l.quantidade * o.aliquotaFundeinfra / 100;
        }
        f.fundepec = positivo(r2(p));
        f.fundeinfra = positivo(r2(i));
        return f;
    }
    std::vector<const ItemNota*> fisicas, juridicas;
    for (const ItemNota& i : o.itensA)
        if (!i.pessoaJuridica) fisicas.push_back(&i);
    for (const ItemNota& i : o.itensListados)
        if (i.pessoaJuridica) juridicas.push_back(&i);
    // Natural- and legal-person settlements of one order read different invoices: both count.
    f.fundepec = somaPositivos(fundoItens(fisicas, false, &o.aliquotaFundepec),
                               fundoItens(juridicas, false, &o.aliquotaFundepec));
    f.fundeinfra = somaPositivos(fundoItens(fisicas, true, &o.aliquotaFundeinfra),
                                 fundoItens(juridicas, true, &o.aliquotaFundeinfra));
    return f;
}

// Unlike fundosA, it takes all listed items as one group, falls back at each item's own rate and
// keeps a computed 0 instead of blanking it.
Fundo fundosB(const Ordem& o) {
    std::vector<const ItemNota*> itens;
    for (const ItemNota& i : o.itensListados)
        itens.push_back(&i);
    Fundo f;
    f.fundepec = fundoItens(itens, false, nullptr);
    f.fundeinfra = fundoItens(itens, true, nullptr);
    return f;
}

// Works in three stages: choose the lines, settle the order's totals, then merge the lines by
// kind. The totals must be ready before the merge, since each new group starts as a copy of them.
std::vector<QVariantMap> linhasA(const Ordem& o) {
    const QString tipo = tipoPeso(o);
    // Lots by carcass weight whose received heads are known to be none are left out once started.
    std::set<qint64> restantes;
    // Unknown received heads, or a lot not yet started, keep the lot in the report; only a known
    // count of zero or less removes it.
    for (const Lote& l : o.lotes)
        if (!(o.pesoMorto && !l.dataInicio.isNull() && !l.cabecasRecebidas.isNull() &&
              l.cabecasRecebidas.toDouble() <= 0))
            restantes.insert(l.id);
    std::vector<const Preco*> linhas;
    double quantidadeTotal = 0, totalGeral = 0;
    for (const Preco& p : o.precos) {
        // o.precos also holds lines of lots that are not reported and of the other weight type;
        // counting them would inflate the totals.
        if (!restantes.count(p.idLote) || p.tipoPeso != tipo) continue;
        // Rendering lines by carcass weight need the order's own flag. An empty flag reads as 0
        // here, so such a line stays; linhasB treats an empty flag the other way.
        if (p.tipoPeso == QLatin1String("M") && num(p.graxaria) == 1 && o.graxaria != 1) continue;
        quantidadeTotal += p.quantidade;
        totalGeral += r4(base(o, p));
        // A line without heads still counts in totalGeral but gets no row.
        if (p.quantidade > 0) linhas.push_back(&p);
    }

    auto descontoFunrural = [&](const Preco& p) {
        return o.funruralLivre ? 0.0 : r2(base(o, p) * o.aliquotaFunrural / 100);
    };
    std::map<qint64, double> acertado = funruralAcertadoPorLote(o);

    // Funrural: each lot once, its settled value or else what its lines compute.
    double valorFunrural = 0, pesoLiquido = 0;
    std::map<qint64, double> calculado;
    for (const Preco* p : linhas) {
        calculado[p->idLote] += descontoFunrural(*p);
        pesoLiquido += p->pesoLiquido;
    }
    // operator[] gives 0 for a lot with nothing settled, and 0 is what selects the calculated
    // value.
    for (const auto& [l, c] : calculado)
        valorFunrural += acertado[l] != 0 ? acertado[l] : c;
    valorFunrural = r2(valorFunrural);

    std::map<qint64, const Lote*> lotes;
    for (const Lote& l : o.lotes)
        lotes[l.id] = &l;
    double bonusF = 0, bonusUe = 0, bonusQ = 0;
    const bool bonus = o.programaBonus == 1 && o.participaProgramaBonus == 1;
    QVariant percF, percUe, percQ;
    for (const Preco* p : linhas) {
        const Lote* l = lotes[p->idLote];
        // The three percentages come together from one lot, the first in line order that has at
        // least one of them, so the printed set is never mixed from several lots.
        if (percF.isNull() && percUe.isNull() && percQ.isNull() && l) {
            percF = l->percFidelidade;
            percUe = l->percUe;
            percQ = l->percQualidade;
        }
        if (!bonus || !l) continue;
        const double f =
            o.imprimeInss == 1 ? (acertado[p->idLote] != 0 ? acertado[p->idLote] : descontoFunrural(*p)) : 0;
        const double liquido = base(o, *p) - f;
        bonusF += r2(liquido * num(l->percFidelidade) / 100);
        // The two other bonuses depend on their percentages alone; this one also needs the lot to
        // be qualified.
        if (l->habilitadoUe == 1) bonusUe += r2(liquido * num(l->percUe) / 100);
        bonusQ += r2(liquido * num(l->percQualidade) / 100);
    }

    // Expenses and withheld taxes: each live settlement of the reported lots once.
    double despesas = 0, irrf = 0, csll = 0;
    for (const Acerto* a : acertosVivos(o, restantes)) {
        despesas += a->despesas;
        irrf += a->irrf;
        csll += a->csll;
    }
    QVariant fundesa;
    const std::map<qint64, double> fundesas = fundesaPorLote(o);
    // Restricted to the reported lots, so a lot left out above brings no Fundesa into the total.
    for (qint64 l : restantes)
        if (fundesas.count(l)) fundesa = somaPositivos(fundesa, fundesas.at(l));
    const Fundo fundos = fundosA(o);
    const double adto = adiantamento(o);
    // Funrural lowers the total only when imprimeInss is 1, though its column is filled either
    // way. Bonuses, commission, freight and GTA are added.
    const double total = totalGeral - despesas - adto - (o.imprimeInss == 1 ? valorFunrural : 0) - irrf -
                         csll + bonusF + bonusUe + bonusQ + o.comissao + o.frete + o.gta;
    // TFSA is taken off before the rounding and the funds after it; empty funds count as 0.
    const double totalFinal =
        r2(total - o.descontoTfsa) - num(fundos.fundepec) - num(fundesa) - num(fundos.fundeinfra);
    double medio = 0;
    // Turns the total back into a price in the order's unit: 10000.00 over 500 kg is 20.00 per kg,
    // or 300.00 per arroba. Without weight the average stays 0.
    if (pesoLiquido != 0)
        medio =
            r4(o.unidade == QLatin1String("@") ? totalGeral / pesoLiquido * 15 : totalGeral / pesoLiquido);

    QVariant dataInicio;
    qint64 menor = 0;
    QStringList numeros;
    QSet<QString> vistos;
    for (const Lote& l : o.lotes) {
        if (!l.dataInicio.isNull() &&
            (dataInicio.isNull() || l.dataInicio.toDouble() < dataInicio.toDouble()))
            dataInicio = l.dataInicio;
        if (menor == 0 || l.id < menor) menor = l.id;
        const QString n = l.numero.toString();
        if (!n.isEmpty() && !vistos.contains(n)) {
            vistos.insert(n);
            numeros << n;
        }
    }

    // Starting from the header lets the computed columns below replace any header column of the
    // same name.
    QVariantMap comum = o.cabecalho;
    comum.insert(QStringLiteral("QUANTIDADE_TOTAL"), quantidadeTotal);
    comum.insert(QStringLiteral("TOTAL_GERAL"), totalGeral);
    // TFSA is contained in this column and also shown alone in the next; adding the two columns
    // would count it twice.
    comum.insert(QStringLiteral("VALOR_FUNRURAL"), r2(valorFunrural + o.descontoTfsa));
    comum.insert(QStringLiteral("DESCONTO_TFSA"), o.descontoTfsa);
    comum.insert(QStringLiteral("DESPESAS"), r2(despesas));
    comum.insert(QStringLiteral("VALOR_ADIANTAMENTO"), adto);
    comum.insert(QStringLiteral("VALOR_IRRF"), r2(irrf));
    comum.insert(QStringLiteral("VALOR_CSLL"), r2(csll));
    comum.insert(QStringLiteral("VALOR_COMISSAO"), o.comissao);
    comum.insert(QStringLiteral("VALOR_FRETE"), o.frete);
    comum.insert(QStringLiteral("VALOR_GTA"), o.gta);
    comum.insert(QStringLiteral("PERC_BONUS_FIDELIDADE"), percF);
    comum.insert(QStringLiteral("PERC_BONUS_UE"), percUe);
    comum.insert(QStringLiteral("PERC_BONUS_QUALIDADE"), percQ);
    comum.insert(QStringLiteral("BONUS_FIDELIDADE"), bonus ? r2(bonusF) : 0.0);
    comum.insert(QStringLiteral("BONUS_UE"), bonus ? r2(bonusUe) : 0.0);
    comum.insert(QStringLiteral("BONUS_QUALIDADE"), bonus ? r2(bonusQ) : 0.0);
    comum.insert(QStringLiteral("VALOR_FUNDESA"), fundesa);
    // A positive Fundesa takes the place of Fundepec in this column. The replacement is for
    // display; totalFinal was worked out from the separate values.
    comum.insert(QStringLiteral("VALOR_FUNDEPEC"), num(fundesa) > 0 ? fundesa : fundos.fundepec);
    comum.insert(QStringLiteral("VALOR_FUNDEINFRA"), fundos.fundeinfra);
    comum.insert(QStringLiteral("VALOR_TOTAL_GERAL"), r2(totalFinal));
    comum.insert(QStringLiteral("VALOR_UNITARIO_MEDIO"), medio);
    comum.insert(QStringLiteral("IMPRIME_INSS"), o.imprimeInss);
    comum.insert(QStringLiteral("PROGRAMA_BONUS"), o.programaBonus);
    comum.insert(QStringLiteral("PARTICIPA_PROGRAMA_BONUS"), o.participaProgramaBonus);
    // The cut at 200 characters goes by length and can fall inside a number.
    comum.insert(QStringLiteral("NUMERO_LOTE"), numeros.join(QLatin1Char(',')).left(200));
    comum.insert(QStringLiteral("DATA_INICIO"), dataInicio);
    comum.insert(QStringLiteral("ID_LOTE_ABATE"), menor);

    // Lines of one kind merge; an empty discount keys apart from a discount of 0.
    auto desconto = [](const QVariant& v) { return v.isNull() ? -1e300 : v.toDouble(); };
    using Chave =
        std::tuple<QString, QString, QString, QString, QString, QString, QString, double, double, double>;
    // Key, finished columns and running sums of one printed row. The sums are, in order, heads,
    // weight, net weight, value and Funrural, and the indexes in the two loops below must agree.
    struct Grupo {
        Chave chave;
        QVariantMap linha;
        std::array<double, 5> somas{};
    };
    std::vector<Grupo> grupos;
    // Kinds found by a hash of their key, then compared whole: equality of texts is cheap, order is not.
    std::unordered_multimap<size_t, size_t> indice;
    for (const Preco* p : linhas) {
        // The line's own discount wins over the typification's. Both the standard and the applied
        // discount are in the key, so lines that differ in either stay on separate rows.
        const QVariant efetuado = p->desconto.isNull() ? p->descontoTipificacao : p->desconto;
        Chave k{p->sigla,           p->tipificacao,  p->especie, p->classificacao,
                p->desdeAte,        p->qualidade,    p->idade,   desconto(p->descontoTipificacao),
                desconto(efetuado), p->valorUnitario};
        // Built from the same ten fields as the key. Equal keys must hash alike, so a field added
        // to the hash must be added to Chave too; otherwise lines of one kind would split.
        const size_t h = qHashMulti(0, p->sigla, p->tipificacao, p->especie, p->classificacao, p->desdeAte,
                                    p->qualidade, p->idade, std::get<7>(k), std::get<8>(k), p->valorUnitario);
        Grupo* g = nullptr;
        for (auto [it, fim] = indice.equal_range(h); it != fim; ++it)
            if (grupos[it->second].chave == k) g = &grupos[it->second];
        if (!g) {
            QVariantMap m = comum;
            m.insert(QStringLiteral("ESPECIE PESAGEM"), p->especie);
            m.insert(QStringLiteral("CLASSIFICACAO"), p->classificacao);
            m.insert(QStringLiteral("TIPIFICACAO_NORMAL"), p->tipificacao);
            m.insert(QStringLiteral("SIGLA"), p->sigla);
            m.insert(QStringLiteral("DESCRICAO"), p->qualidade);
            m.insert(QStringLiteral("DESDE_ATE"), p->desdeAte);
            m.insert(QStringLiteral("DESCONTO"), p->descontoTipificacao);
            m.insert(QStringLiteral("DESCONTO EFETUADO"), efetuado);
            m.insert(QStringLiteral("ID_IDADE"), p->idade);
            m.insert(QStringLiteral("VALOR_UNITARIO"), p->valorUnitario);
            // The index stores positions because growth of the vector moves its elements. The size
            // is read before the push, when it is the position of the new group.
            indice.emplace(h, grupos.size());
            grupos.push_back({std::move(k), std::move(m), {}});
            // The pointer holds until the next push_back; it is used only within this pass of the
            // loop.
            g = &grupos.back();
        }
        std::array<double, 5>& t = g->somas;
        t[0] += p->quantidade;
        t[1] += p->peso;
        t[2] += p->pesoLiquido;
        // Rounds per line as totalGeral does, so the rows add up to the printed total, apart from
        // lines without heads.
        t[3] += r4(base(o, *p));
        // This is the Funrural calculated at the order's rate, also for lots whose settled amount
        // went into the total.
        t[4] += descontoFunrural(*p);
    }
    // Orders by sigla and typification ascending and species descending. Being stable, the sort
    // leaves other ties in the order in which their first lines came.
    std::stable_sort(grupos.begin(), grupos.end(), [](const Grupo& ga, const Grupo& gb) {
        const Chave &a = ga.chave, &b = gb.chave;
        if (std::get<0>(a) != std::get<0>(b)) return std::get<0>(a) < std::get<0>(b);
        if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) < std::get<1>(b);
        return std::get<2>(a) > std::get<2>(b);
    });
    std::vector<QVariantMap> out;
    for (Grupo& g : grupos) {
        QVariantMap& m = g.linha;
        const std::array<double, 5>& t = g.somas;
        m.insert(QStringLiteral("QUANTIDADE"), t[0]);
        m.insert(QStringLiteral("PESO"), t[1]);
        m.insert(QStringLiteral("PESO_LIQUIDO"), t[2]);
        m.insert(QStringLiteral("TOTAL"), r4(t[3]));
        m.insert(QStringLiteral("VALOR_DESCONTO_FUNRURAL"), r2(t[4]));
        out.push_back(m);
    }
    return out;
}

// Both percentages apply to the original base and do not compound: base 300, increase 1.5 and
// adjustment 2 give 300 + 4.50 + 2 = 306.50 with type "V", and 300 + 4.50 + 6 = 310.50 otherwise.
// The result is not rounded; valorNegociado does that.
double valorBaseContrato(const QVariant& base, const QVariant& acrescimoFunrural, const QVariant& ajuste,
                         const QString& tipoAjuste) {
    if (base.isNull() || acrescimoFunrural.isNull() || ajuste.isNull()) return 0;
    const double b = base.toDouble();
    return b + b * acrescimoFunrural.toDouble() / 100 +
           (tipoAjuste == QLatin1String("V") ? ajuste.toDouble() : b * ajuste.toDouble() / 100);
}

// Bonus and increase are each taken on the base, not on one another, and empty ones count as 0.
// Base 306.50 with a 2 percent bonus and an increase of 1.00 by value gives 306.50 + 6.13 + 1.00 =
// 313.63.
double valorNegociado(double base, const QVariant& bonus, const QString& tipoValor, const QVariant& acrescimo,
                      const QString& tipoAcrescimo) {
    const double b = num(bonus), a = num(acrescimo);
    return r2(base + (tipoValor == QLatin1String("V") ? b : b * base / 100) +
              (tipoAcrescimo == QLatin1String("V") ? a : a * base / 100));
}

// Both discounts are measured on the negotiated price, and a classification type other than "V"
// means percent. 313.63 with no classification discount and 10 percent for typification gives
// 313.63 - 31.363, rounded to 282.27.
double valorAcerto(double negociado, double descontoClassificacao, const QString& tipoDescontoClassificacao,
                   double descontoTipificacao) {
    return r2(negociado -
              (tipoDescontoClassificacao == QLatin1String("V") ? descontoClassificacao
                                                               : descontoClassificacao * negociado / 100) -
              descontoTipificacao * negociado / 100);
}

// Rows are built, sorted, summed and then completed, and this order matters: line numbers need the
// sorted rows, and the final columns need the sums. Unlike linhasA, it keeps lines of both weight
// types, while Funrural uses only the order's type.
std::vector<QVariantMap> linhasB(const Ordem& o, bool contrato) {
    const QString tipo = tipoPeso(o);
    // Lot Funrural: by the live settlements' rates when they carry Funrural, else by the order's rate.
    std::map<qint64, double> bases;
    for (const Preco& p : o.precos)
        if (p.tipoPeso == tipo) bases[p.idLote] += base(o, p);
    std::map<qint64, std::vector<double>> aliquotas;
    for (const Acerto& s : o.acertos)
        if (s.vivo && s.valorFunrural > 0)
            for (qint64 l : s.lotes)
                aliquotas[l].push_back(s.aliquotaFunrural);
    std::map<qint64, double> funrural;
    std::map<qint64, const Lote*> lotes;
    // A lot in two live settlements with Funrural gets both rates: a base of 10000.00 at 1.5 and
    // 0.2 gives 150.00 + 20.00. The order's rate serves only lots without such a settlement.
    for (const Lote& l : o.lotes) {
        lotes[l.id] = &l;
        const auto it = aliquotas.find(l.id);
        double v = 0;
        if (it == aliquotas.end())
            v = bases[l.id] * o.aliquotaFunrural / 100;
        else
            for (double a : it->second)
                v += bases[l.id] * a / 100;
        funrural[l.id] = r2(v);
    }
    const Fundo fundos = fundosB(o);
    const double fundepecTmp = num(fundos.fundepec), fundeinfra = num(fundos.fundeinfra);
    const double adto = adiantamento(o);
    const QString cifra = o.cabecalho.value(QStringLiteral("CIFRA")).toString();
    const double valorBase =
        valorBaseContrato(o.cabecalho.value(QStringLiteral("VALOR_BASE_MACHO")),
                          o.cabecalho.value(QStringLiteral("PERCENTUAL_ACRESCIMO_FUNRURAL")),
                          o.cabecalho.value(QStringLiteral("AJUSTE_MACHO_PRAZO")),
                          o.cabecalho.value(QStringLiteral("TIPO_AJUSTE_MACHO_PRAZO")).toString());

    std::vector<QVariantMap> out;
    for (const Preco& p : o.precos) {
        const auto achado = lotes.find(p.idLote);
        // Lines of lots that are not listed are dropped here, which also makes the lot pointer
        // below valid.
        if (achado == lotes.end()) continue;
        const Lote* l = achado->second;
        // An empty rendering flag is treated like 1 and the line is left out, unless the order
        // includes rendering.
        if (o.graxaria != 1 && (p.graxaria.isNull() || p.graxaria.toDouble() == 1)) continue;
        QVariantMap m = o.cabecalho;
        const bool unico = o.reciboUnico == 1;
        m.insert(QStringLiteral("ID_ORDEM_COMPRA_GADO"), o.id);
        m.insert(QStringLiteral("SEQUENCIA"), unico ? QVariant(0) : l->sequencia);
        // This text is more than a label: it is the first sort key and the key of the totals per
        // lot. Separate receipts need the sequence in it, so that lots sharing a number do not
        // merge.
        m.insert(QStringLiteral("LOTE"),
                 unico ? l->numero.toString()
                       : l->numero.toString() + QStringLiteral(" / ") + l->sequencia.toString());
        m.insert(QStringLiteral("ESPECIE"), p.especiePauta);
        m.insert(QStringLiteral("TIPIFICACAO"), p.tipificacao);
        m.insert(QStringLiteral("QUALIDADE"), p.qualidade);
        m.insert(QStringLiteral("QUANTIDADE"), p.quantidade);
        m.insert(QStringLiteral("PESO_LIQUIDO"), p.pesoLiquido);
        m.insert(QStringLiteral("VALOR_UNITARIO"), p.valorUnitario);
        m.insert(QStringLiteral("ID_IDADE"), p.idade);
        const double arroba = r2(p.pesoLiquido / 15);
        m.insert(QStringLiteral("ARROBA"), arroba);
        // Divides the exact weight, not the rounded arrobas above: 250 kg for 2 heads shows 16.67
        // arrobas and 8.33 per head. Without heads the average is 0.
        m.insert(QStringLiteral("ARROBA_MEDIA"),
                 p.quantidade != 0 ? r2(p.pesoLiquido / 15 / p.quantidade) : 0.0);
        m.insert(QStringLiteral("VALOR_FUNRURAL"), funrural[l->id]);
        m.insert(QStringLiteral("ADIANTAMENTO"), adto);
        m.insert(QStringLiteral("OBSERVACAO"), l->observacoes);
        m.insert(QStringLiteral("PESO_INICIAL"), p.pesoInicial);
        m.insert(QStringLiteral("ID_LOTE_ABATE"), l->id);
        // Stays empty when there are no items, whereas the next column turns an empty fund into 0.
        m.insert(QStringLiteral("VALOR_FUNDEPEC_TMP"), fundos.fundepec);
        m.insert(QStringLiteral("VALOR_FUNDEINFRA"), fundeinfra);
        if (contrato) {
            m.insert(QStringLiteral("CLASSIFICACAO"), p.linhaAbate);
            m.insert(QStringLiteral("FAIXA_PESAGEM"), p.faixa);
            m.insert(QStringLiteral("PERCENTUAL_DESCONTO"), p.percentualDescontoClassificacao);
            m.insert(QStringLiteral("HABILITACAO"), p.habilitacao);
            m.insert(QStringLiteral("VALOR_BASE"), valorBase);
            m.insert(QStringLiteral("VALOR_BONUS_DESCONTO"), p.valorBonusDesconto);
            m.insert(QStringLiteral("TIPO_VALOR"), p.tipoValor);
            m.insert(QStringLiteral("UNIDADE_BONUS_DESCONTO"),
                     p.tipoValor == QLatin1String("V") ? cifra : QStringLiteral("%"));
            m.insert(QStringLiteral("ACRESCIMO_HABILITACAO"), p.acrescimoHabilitacao);
            m.insert(QStringLiteral("TP_ACRESCIMO_HABILITACAO"), p.tpAcrescimoHabilitacao);
            m.insert(QStringLiteral("UNIDADE_ACRESCIMO_HABILITACAO"),
                     p.tpAcrescimoHabilitacao == QLatin1String("V") ? cifra : QStringLiteral("%"));
            m.insert(QStringLiteral("TIPO_DESCONTO_CLASSIFICACAO"), p.tipoDescontoClassificacao);
            m.insert(QStringLiteral("UNIDADE_DESCONTO_CLASSIFICACAO"),
                     p.tipoDescontoClassificacao == QLatin1String("P") ? QStringLiteral("%") : cifra.left(5));
            // This layout applies no classification discount: the column shows 0 and the
            // valorAcerto call below receives 0 as well.
            m.insert(QStringLiteral("DESCONTO_CLASSIFICACAO"), 0.0);
            const double descontoTipificacao = num(p.descontoTipificacao);
            m.insert(QStringLiteral("DESCONTO_TIPIFICACAO"), descontoTipificacao);
            m.insert(QStringLiteral("UNIDADE_DESCONTO_TIPIFICACAO"), QStringLiteral("%"));
            const double negociado = valorNegociado(valorBase, p.valorBonusDesconto, p.tipoValor,
                                                    p.acrescimoHabilitacao, p.tpAcrescimoHabilitacao);
            const double acerto = valorAcerto(negociado, 0, p.tipoDescontoClassificacao, descontoTipificacao);
            m.insert(QStringLiteral("VALOR_NEGOCIADO"), negociado);
            m.insert(QStringLiteral("VALOR_ACERTO"), acerto);
            // Uses the unrounded arrobas: 250 / 15 × 282.27 = 4704.50, whereas the printed 16.67
            // would give 4705.44.
            m.insert(QStringLiteral("VALOR_TOTAL"), r4(p.pesoLiquido / 15 * acerto));
        } else {
            m.insert(QStringLiteral("CLASSIFICACAO"), p.classificacao);
            // The line's own discount comes first, the classification's is the fallback; the next
            // column does the same with the typification's.
            m.insert(QStringLiteral("PERCENTUAL_DESCONTO"), p.percentualDesconto.isNull()
                                                                ? p.percentualDescontoClassificacao
                                                                : p.percentualDesconto);
            m.insert(QStringLiteral("PERC_DESCONTO_DESTINO"),
                     p.percDescontoDestino.isNull() ? p.descontoTipificacao : p.percDescontoDestino);
            m.insert(QStringLiteral("PERC_DESCONTO_QUALIDADE_DEST"), p.percDescontoQualidadeDest);
            m.insert(QStringLiteral("VALOR_TOTAL"), r4(p.pesoLiquido / 15 * p.valorUnitario));
        }
        out.push_back(m);
    }
    // Lots compare as text, so "10 / 1" comes before "9 / 1". Within a lot the order is species,
    // then higher initial weight first, then quality.
    std::stable_sort(out.begin(), out.end(), [](const QVariantMap& a, const QVariantMap& b) {
        const auto s = [](const QVariantMap& m, const char* c) {
            return m.value(QString::fromLatin1(c)).toString();
        };
        if (s(a, "LOTE") != s(b, "LOTE")) return s(a, "LOTE") < s(b, "LOTE");
        if (s(a, "ESPECIE") != s(b, "ESPECIE")) return s(a, "ESPECIE") < s(b, "ESPECIE");
        const double pa = a.value(QStringLiteral("PESO_INICIAL")).toDouble(),
                     pb = b.value(QStringLiteral("PESO_INICIAL")).toDouble();
        if (pa != pb) return pa > pb;
        return s(a, "QUALIDADE") < s(b, "QUALIDADE");
    });

    // Totals over every line, per receipt where the receipt is the lot.
    double somaPl = 0, somaQ = 0, somaVt = 0, somaArroba = 0;
    std::map<QString, double> vtLote;
    std::map<QString, int> posicao;
    std::map<QString, qint64> loteDe;
    // These names serve both to read the row columns and, with "MEDIA_" in front, to write their
    // averages. The size of somaMedias and the two loops up to 4 must follow this list.
    const char* medias[] = {"VALOR_BASE", "VALOR_BONUS_DESCONTO", "ACRESCIMO_HABILITACAO", "VALOR_NEGOCIADO"};
    double somaMedias[4] = {0, 0, 0, 0};
    for (QVariantMap& m : out) {
        somaPl += m.value(QStringLiteral("PESO_LIQUIDO")).toDouble();
        somaQ += m.value(QStringLiteral("QUANTIDADE")).toDouble();
        const double vt = m.value(QStringLiteral("VALOR_TOTAL")).toDouble();
        somaVt += vt;
        const double arroba = m.value(QStringLiteral("ARROBA")).toDouble();
        somaArroba += arroba;
        // Weights each value by the row's arrobas, so a large line counts for more than a small
        // one. Outside the contract layout these columns are normally absent and add 0.
        for (int i = 0; i < 4; ++i)
            somaMedias[i] += arroba * num(m.value(QString::fromLatin1(medias[i])));
        const QString chave = m.value(QStringLiteral("LOTE")).toString();
        vtLote[chave] += vt;
        // Numbers the rows of each lot 1, 2, 3 in sorted order, so the value 1 marks where a lot
        // begins.
        m.insert(QStringLiteral("PRIMEIRA_LINHA_LOTE"), ++posicao[chave]);
    }
    double funruralUnico = 0;
    QVariant fundesaUnico;
    const std::map<qint64, double> fundesas = fundesaPorLote(o);
    auto fundesaDe = [&](qint64 l) { return fundesas.count(l) ? QVariant(fundesas.at(l)) : QVariant(); };
    // Goes over lots, not rows, because a lot's Funrural and Fundesa are repeated on all its rows
    // and would otherwise be summed several times.
    for (const Lote& l : o.lotes) {
        funruralUnico += funrural[l.id];
        fundesaUnico = somaPositivos(fundesaUnico, fundesaDe(l.id));
    }
    for (QVariantMap& m : out) {
        const bool unico = o.reciboUnico == 1;
        const qint64 id = m.value(QStringLiteral("ID_LOTE_ABATE")).toLongLong();
        // A single receipt carries the sums of all listed lots; separate receipts carry their own
        // lot's amounts.
        const QVariant fundesa = unico ? fundesaUnico : fundesaDe(id);
        const double funruralLinha = unico ? r2(funruralUnico) : funrural[id];
        m.insert(QStringLiteral("VALOR_FUNDESA"), fundesa);
        m.insert(QStringLiteral("VALOR_FUNDEPEC"), num(fundesa) > 0 ? fundesa : fundos.fundepec);
        // Despite its name, this column holds the average arrobas per head: 2500 kg over 10 heads
        // gives 16.67.
        m.insert(QStringLiteral("TOTAL_ARROBA"), somaQ != 0 ? r2(somaPl / somaQ / 15) : 0.0);
        // Average price per arroba weighted by weight, found by dividing the total value by the
        // total arrobas.
        m.insert(QStringLiteral("MEDIA_VALOR_UNITARIO"), somaPl != 0 ? r4(somaVt / (somaPl / 15)) : 0.0);
        m.insert(QStringLiteral("VALOR_TOTAL_BRUTO"), r4(somaVt));
        m.insert(QStringLiteral("FUNRURAL"), funruralLinha);
        // The gross amount follows the receipt: everything when there is one receipt, else the sum
        // of the rows with the same LOTE text.
        const double bruto = unico ? somaVt : vtLote[m.value(QStringLiteral("LOTE")).toString()];
        m.insert(QStringLiteral("VALOR_LIQUIDO"),
                 r2(bruto - funruralLinha - fundepecTmp - num(fundesa) - adto - fundeinfra));
        if (contrato)
            for (int i = 0; i < 4; ++i)
                m.insert(QStringLiteral("MEDIA_") + QString::fromLatin1(medias[i]),
                         somaArroba != 0 ? r2(somaMedias[i] / somaArroba) : 0.0);
    }
    return out;
}

// Rounding first with r2 means the formatter gets a two-place value and its own treatment of
// halves does not matter.
QString numeroBanco(double v) {
    return core::FormatFloat(QStringLiteral("###,###,##0.00"), r2(v));
}

// The larger amount is always the one subtracted from, so no minus sign appears and the word tells
// the direction. Equal amounts give "0,00 (Complemento)".
QString complementoDevolucao(double valorAcerto, double somaNotas) {
    if (valorAcerto >= somaNotas)
        return numeroBanco(valorAcerto - somaNotas) + QStringLiteral(" (Complemento)");
    return numeroBanco(somaNotas - valorAcerto) + QStringLiteral(" (Devolução)");
}

QString substitui(QString texto, const std::vector<std::pair<QString, QString>>& valores) {
    for (const auto& [marca, valor] : valores)
        texto.replace(marca, valor, Qt::CaseSensitive);
    return texto;
}

} // namespace erp::lots_settlement::acerto_relatorio

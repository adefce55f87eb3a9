#pragma once
// Maps of database column names to the field names and value kinds of outside JSON APIs: bank collection
// titles and slaughter data. Built when the module loads, kept until it unloads; nothing changes them.
#include <QString>
#include <memory>
#include <utility>
#include <vector>

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI,
                     TJSONTipoCampo ATipoDoCampoJSon)
        : FNomeColunaDataSet(ANomeColunaDataSet), FNomeColunaAPI(ANomeColunaAPI),
          FTipoDoCampoJSON(ATipoDoCampoJSon) {}

    QString NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(const QString& value) { FNomeColunaDataSet = value; }
    QString NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(const QString& value) { FNomeColunaAPI = value; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// Pairs (key, mapping) in insertion order; keys may repeat, be empty or one blank. The map owns its mappings.
using TMapaJSON = std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>>;

// Collection titles.
extern const TMapaJSON kTituloBoleto;
extern const TMapaJSON kTipoImpressaoBoleto;
extern const TMapaJSON kCedenteBoleto;
extern const TMapaJSON kContaBoleto;
extern const TMapaJSON kConvenioBoleto;
// Slaughter data.
extern const TMapaJSON kAbateOrdem;
extern const TMapaJSON kNotaProdutor;
extern const TMapaJSON kCarcaca;
extern const TMapaJSON kPesoCarcacaLote;
extern const TMapaJSON kPesoCarcaca;
extern const TMapaJSON kCarcacaLote;
extern const TMapaJSON kLoteFornecedor;
extern const TMapaJSON kLadoCarcaca;

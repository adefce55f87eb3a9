/*
 * Builds the SQL script that gives a PostgreSQL base functions behaving as on the ERP's server:
 * dates kept as day numbers, text and numbers converted with the decimal comma, comparisons of
 * mixed types, and SUBSTR, REPLACE, MOD and others under that server's rules. Inside the script,
 * dates become timestamps through ORA_STAMP and day numbers again through ORA_DAYS, and
 * ORA_DATE_ELEMENTS splits a format for both the function that writes dates and the one that reads
 * them. The script is a constant with four markers for month and day names; oracleFunctionsSql()
 * fills them in and returns the text, running nothing itself.
 */
#include "platform/db/postgresql/PostgresFunctions.h"

#include <QStringList>

#include "platform/core/CalendarNames.h"

namespace erp::db {

namespace {

// ARRAY['JANEIRO', ...] from the shared calendar names, upper case.
QString namesArray(QString (*name)(int), int count) {
    // The names are gathered first and joined at the end, so that a comma stands only between two
    // of them. A count of 0 would give ARRAY[], which PostgreSQL refuses without a cast because it
    // cannot tell the element type; both callers pass 12.
    QStringList items;
    // Counts from 1 to count inclusive because the calendar functions take the month's number, and
    // a PostgreSQL array built this way also starts at 1: name(3) becomes element 3, which
    // ORA_FORMAT_DATE reads as [m] for March. Starting at 0 would shift each month by one. The
    // upper case is required too: ORA_CASED returns the name untouched for "MONTH" and only ever
    // lowers letters for "Month" and "month", so a name stored in lower case would never come out
    // in capitals.
    for (int i = 1; i <= count; ++i)
        items << QStringLiteral("'%1'").arg(name(i).toUpper());
    // The result is a bare array constructor, which suits an argument such as the one
    // ORA_MATCH_NAME takes. PostgreSQL accepts no subscript directly after it, so the places in
    // the script that pick one element keep parentheses around the marker, as in (%MONTHS%)[m];
    // they must stay if that code is edited.
    return QStringLiteral("ARRAY[%1]").arg(items.join(QStringLiteral(", ")));
}

// All IMMUTABLE, so that a literal or a bound value is read once per statement rather than once per row (a
// text beside a number costs 20 times more otherwise); the clock only fills in a year or month the text
// leaves out.
const char* const kFunctions = R"SQL(
CREATE OR REPLACE FUNCTION ORA_STAMP(x DOUBLE PRECISION) RETURNS TIMESTAMP LANGUAGE plpgsql IMMUTABLE AS $f$
DECLARE whole DOUBLE PRECISION := trunc(x); ms BIGINT;
BEGIN
  IF x IS NULL THEN RETURN NULL; END IF;
  IF NOT (x > -693594 AND x < 2958466) THEN
    RAISE EXCEPTION 'ORA-01841: o ano (completo) deve estar entre -4713 e +9999 e não ser 0';
  END IF;
  ms := round(abs(x - whole) * 86400000);
  IF ms >= 86400000 THEN ms := ms - 86400000; whole := whole + sign(x); END IF;
  RETURN DATE '1899-12-30' + whole::INTEGER + ms * INTERVAL '1 millisecond';
END $f$;
CREATE OR REPLACE FUNCTION ORA_DAYS(t TIMESTAMP) RETURNS ORA_DATE LANGUAGE SQL IMMUTABLE AS $f$
  SELECT CASE WHEN t::DATE - DATE '1899-12-30' >= 0
    THEN (t::DATE - DATE '1899-12-30') + EXTRACT(EPOCH FROM t - t::DATE)::DOUBLE PRECISION / 86400
    ELSE (t::DATE - DATE '1899-12-30') - EXTRACT(EPOCH FROM t - t::DATE)::DOUBLE PRECISION / 86400 END::ORA_DATE
$f$;
-- The elements of a date format, longer ones first where one starts another: 'ELEMENT|as written' or 'L|text'.
CREATE OR REPLACE FUNCTION ORA_DATE_ELEMENTS(f TEXT) RETURNS TEXT[] LANGUAGE plpgsql IMMUTABLE AS $f$
DECLARE
  elements TEXT[] := ARRAY['SYYYY','YYYY','YYY','RRRR','YY','Y','RR','RM','MONTH','MON','MM','MI','DDD','DD',
    'DAY','DY','D','HH24','HH12','HH','SSSSS','SS','SCC','CC','A.M.','P.M.','AM','PM','FM','Q','WW','W','IYYY',
    'IYY','IW','IY','I','J'];
  canonical TEXT[] := ARRAY['YYYY','YYYY','YYY','RRRR','YY','Y','RR','RM','MONTH','MON','MM','MI','DDD','DD',
    'DAY','DY','D','HH24','HH12','HH12','SSSSS','SS','CC','CC','AMPM','AMPM','AMPM','AMPM','FM','Q','WW','W',
    'IYYY','IYY','IW','IY','I','J'];
  items TEXT[] := '{}'; i INTEGER := 1; n INTEGER := length(f); c TEXT; k INTEGER; e TEXT; closing INTEGER;
  matched BOOLEAN;
BEGIN
  WHILE i <= n LOOP
    c := substr(f, i, 1);
    IF c = '"' THEN
      closing := strpos(substr(f, i + 1), '"');
      IF closing = 0 THEN RAISE EXCEPTION 'ORA-01821: formato de data não reconhecido'; END IF;
      items := items || ('L|' || substr(f, i + 1, closing - 1));
      i := i + closing + 1;
    ELSIF c !~ '[A-Za-z0-9]' THEN
      items := items || ('L|' || c);
      i := i + 1;
    ELSE
      matched := FALSE;
      FOR k IN 1 .. array_length(elements, 1) LOOP
        e := elements[k];
        IF upper(substr(f, i, length(e))) = e THEN
          items := items || (canonical[k] || '|' || substr(f, i, length(e)));
          i := i + length(e);
          matched := TRUE;
          EXIT;
        END IF;
      END LOOP;
      IF NOT matched THEN RAISE EXCEPTION 'ORA-01821: formato de data não reconhecido'; END IF;
    END IF;
  END LOOP;
  RETURN items;
END $f$;
-- lower() of the C locale leaves accented capitals as they are.
CREATE OR REPLACE FUNCTION ORA_LOWER(t TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$
  SELECT translate(lower(t), 'ÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇ', 'áàâãäéèêëíìîïóòôõöúùûüç')
$f$;
-- "MONTH" -> JANEIRO, "Month" -> Janeiro, "month" -> janeiro.
CREATE OR REPLACE FUNCTION ORA_CASED(name TEXT, pattern TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$
  SELECT CASE WHEN substr(pattern, 1, 1) ~ '[a-z]' THEN ORA_LOWER(name)
    WHEN substr(pattern, 2, 1) ~ '[a-z]' THEN substr(name, 1, 1) || ORA_LOWER(substr(name, 2)) ELSE name END
$f$;
CREATE OR REPLACE FUNCTION ORA_PADDED(v BIGINT, width INTEGER, fm BOOLEAN) RETURNS TEXT LANGUAGE SQL
  IMMUTABLE AS $f$ SELECT CASE WHEN fm OR length(v::TEXT) >= width THEN v::TEXT ELSE lpad(v::TEXT, width, '0') END $f$;
CREATE OR REPLACE FUNCTION ORA_FORMAT_DATE(x DOUBLE PRECISION, f TEXT) RETURNS TEXT LANGUAGE plpgsql IMMUTABLE
AS $f$
DECLARE
  t TIMESTAMP := ORA_STAMP(x); d DATE := t::DATE; item TEXT; kind TEXT; written TEXT; fm BOOLEAN := FALSE;
  out TEXT := ''; y INTEGER := EXTRACT(YEAR FROM t); m INTEGER := EXTRACT(MONTH FROM t);
  dow INTEGER := EXTRACT(DOW FROM t); hh INTEGER := EXTRACT(HOUR FROM t); s TEXT;
  iso INTEGER := EXTRACT(ISOYEAR FROM t);
BEGIN
  FOREACH item IN ARRAY ORA_DATE_ELEMENTS(f) LOOP
    kind := split_part(item, '|', 1);
    written := substr(item, length(kind) + 2);
    CASE kind
    WHEN 'L' THEN out := out || written;
    WHEN 'FM' THEN fm := NOT fm;
    WHEN 'YYYY', 'RRRR' THEN out := out || ORA_PADDED(y, 4, fm);
    WHEN 'YYY' THEN out := out || ORA_PADDED(y % 1000, 3, fm);
    WHEN 'YY', 'RR' THEN out := out || ORA_PADDED(y % 100, 2, fm);
    WHEN 'Y' THEN out := out || (y % 10)::TEXT;
    WHEN 'IYYY' THEN out := out || ORA_PADDED(iso, 4, fm);
    WHEN 'IYY' THEN out := out || ORA_PADDED(iso % 1000, 3, fm);
    WHEN 'IY' THEN out := out || ORA_PADDED(iso % 100, 2, fm);
    WHEN 'I' THEN out := out || (iso % 10)::TEXT;
    WHEN 'IW' THEN out := out || ORA_PADDED(EXTRACT(WEEK FROM t)::BIGINT, 2, fm);
    WHEN 'WW' THEN out := out || ORA_PADDED((EXTRACT(DOY FROM t)::BIGINT - 1) / 7 + 1, 2, fm);
    WHEN 'W' THEN out := out || ((EXTRACT(DAY FROM t)::INTEGER - 1) / 7 + 1)::TEXT;
    WHEN 'Q' THEN out := out || ((m - 1) / 3 + 1)::TEXT;
    WHEN 'CC' THEN out := out || ORA_PADDED((y - 1) / 100 + 1, 2, fm);
    WHEN 'J' THEN out := out || ORA_PADDED(d - DATE '1899-12-30' + 2415019, 7, fm);
    WHEN 'MM' THEN out := out || ORA_PADDED(m, 2, fm);
    WHEN 'RM' THEN
      s := (ARRAY['I','II','III','IV','V','VI','VII','VIII','IX','X','XI','XII'])[m];
      IF substr(written, 1, 1) = 'r' THEN s := lower(s); END IF;
      IF NOT fm THEN s := rpad(s, 4); END IF;
      out := out || s;
    WHEN 'DD' THEN out := out || ORA_PADDED(EXTRACT(DAY FROM t)::BIGINT, 2, fm);
    WHEN 'DDD' THEN out := out || ORA_PADDED(EXTRACT(DOY FROM t)::BIGINT, 3, fm);
    WHEN 'D' THEN out := out || (dow + 1)::TEXT;
    WHEN 'HH24' THEN out := out || ORA_PADDED(hh, 2, fm);
    WHEN 'HH12' THEN out := out || ORA_PADDED(CASE WHEN hh % 12 = 0 THEN 12 ELSE hh % 12 END, 2, fm);
    WHEN 'MI' THEN out := out || ORA_PADDED(EXTRACT(MINUTE FROM t)::BIGINT, 2, fm);
    WHEN 'SS' THEN out := out || ORA_PADDED(trunc(EXTRACT(SECOND FROM t))::BIGINT, 2, fm);
    WHEN 'SSSSS' THEN out := out || ORA_PADDED(trunc(EXTRACT(EPOCH FROM t - d))::BIGINT, 5, fm);
    WHEN 'AMPM' THEN
      s := CASE WHEN length(written) > 2 THEN CASE WHEN hh >= 12 THEN 'P.M.' ELSE 'A.M.' END
                ELSE CASE WHEN hh >= 12 THEN 'PM' ELSE 'AM' END END;
      IF substr(written, 1, 1) ~ '[a-z]' THEN s := lower(s); END IF;
      out := out || s;
    WHEN 'MONTH' THEN
      s := ORA_CASED((%MONTHS%)[m], written);
      out := out || CASE WHEN fm THEN s ELSE rpad(s, 9) END;
    WHEN 'DAY' THEN
      s := ORA_CASED((%DAYS%)[dow + 1], written);
      out := out || CASE WHEN fm THEN s ELSE rpad(s, 13) END;
    WHEN 'MON' THEN out := out || ORA_CASED((%SHORT_MONTHS%)[m], written);
    WHEN 'DY' THEN out := out || ORA_CASED((%SHORT_DAYS%)[dow + 1], written);
    END CASE;
  END LOOP;
  RETURN out;
END $f$;
-- Matches one of the names at the start of s, case and accents ignored: the index, or 0; len gets its length.
CREATE OR REPLACE FUNCTION ORA_MATCH_NAME(s TEXT, names TEXT[], OUT idx INTEGER, OUT len INTEGER)
LANGUAGE plpgsql IMMUTABLE AS $f$
DECLARE k INTEGER; n TEXT;
  plain_from TEXT := 'ÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇáàâãäéèêëíìîïóòôõöúùûüç';
  plain_to TEXT := 'AAAAAEEEEIIIIOOOOOUUUUCAAAAAEEEEIIIIOOOOOUUUUC';
BEGIN
  idx := 0; len := 0;
  FOR k IN 1 .. array_length(names, 1) LOOP
    n := upper(translate(names[k], plain_from, plain_to));
    IF length(n) > len AND upper(translate(substr(s, 1, length(n)), plain_from, plain_to)) = n THEN
      idx := k; len := length(n);
    END IF;
  END LOOP;
END $f$;
CREATE OR REPLACE FUNCTION ORA_PARSE_DATE(input TEXT, f TEXT) RETURNS ORA_DATE LANGUAGE plpgsql IMMUTABLE AS $f$
DECLARE
  s TEXT := btrim(input); n INTEGER := length(btrim(input)); p INTEGER := 1; item TEXT; kind TEXT;
  written TEXT; today TIMESTAMP := ORA_STAMP(ORA_SYSDATE()); now_year INTEGER := EXTRACT(YEAR FROM today);
  yr INTEGER := now_year; mo INTEGER := EXTRACT(MONTH FROM today); dy INTEGER := 1;
  doy INTEGER := -1; hh INTEGER := 0; mi INTEGER := 0; ss INTEGER := 0; julian BIGINT := -1;
  twelve BOOLEAN := FALSE; pm BOOLEAN := FALSE; ch TEXT; k INTEGER; width INTEGER; digits TEXT; v BIGINT;
  hit RECORD; dt DATE;
BEGIN
  IF input IS NULL OR f IS NULL THEN RETURN NULL; END IF;
  FOREACH item IN ARRAY ORA_DATE_ELEMENTS(f) LOOP
    EXIT WHEN p > n; -- the text may stop before the format does
    kind := split_part(item, '|', 1);
    written := substr(item, length(kind) + 2);
    IF kind = 'FM' THEN
      NULL;
    ELSIF kind = 'L' THEN
      FOR k IN 1 .. length(written) LOOP
        EXIT WHEN p > n;
        ch := substr(s, p, 1);
        IF ch !~ '[[:alnum:]]' THEN p := p + 1; -- any separator stands for any other
        ELSIF upper(ch) = upper(substr(written, k, 1)) THEN p := p + 1;
        END IF;
      END LOOP;
    ELSIF kind IN ('MONTH', 'MON') THEN
      hit := ORA_MATCH_NAME(substr(s, p), %MONTHS%);
      IF hit.idx = 0 THEN hit := ORA_MATCH_NAME(substr(s, p), %SHORT_MONTHS%); END IF;
      IF hit.idx = 0 THEN RAISE EXCEPTION 'ORA-01843: mês inválido'; END IF;
      mo := hit.idx; p := p + hit.len;
    ELSIF kind IN ('DAY', 'DY') THEN
      hit := ORA_MATCH_NAME(substr(s, p), %DAYS%);
      IF hit.idx = 0 THEN hit := ORA_MATCH_NAME(substr(s, p), %SHORT_DAYS%); END IF;
      IF hit.idx = 0 THEN RAISE EXCEPTION 'ORA-01846: dia da semana inválido'; END IF;
      p := p + hit.len;
    ELSIF kind = 'AMPM' THEN
      ch := upper(substr(s, p, 4));
      IF ch LIKE 'A.M.%' OR ch LIKE 'P.M.%' THEN p := p + 4;
      ELSIF ch LIKE 'AM%' OR ch LIKE 'PM%' THEN p := p + 2;
      ELSE RAISE EXCEPTION 'ORA-01855: AM/A.M. ou PM/P.M. obrigatório';
      END IF;
      pm := ch LIKE 'P%';
    ELSE
      width := CASE WHEN kind IN ('YYYY', 'RRRR', 'RR', 'YY') THEN 4 WHEN kind = 'DDD' THEN 3
        WHEN kind = 'D' THEN 1 WHEN kind = 'J' THEN 7 WHEN kind = 'SSSSS' THEN 5
        WHEN kind IN ('MM', 'DD', 'HH24', 'HH12', 'MI', 'SS') THEN 2 ELSE 0 END;
      IF width = 0 THEN
        RAISE EXCEPTION 'ORA-01820: código de formato não pode aparecer no formato de entrada de data';
      END IF;
      digits := substring(substr(s, p, width) FROM '^[0-9]+');
      IF digits IS NULL THEN
        RAISE EXCEPTION 'ORA-01858: foi encontrado um caractere não numérico onde era esperado um numérico';
      END IF;
      p := p + length(digits);
      v := digits::BIGINT;
      CASE kind
      WHEN 'YYYY' THEN yr := v;
      WHEN 'RRRR', 'RR', 'YY' THEN
        yr := v;
        IF length(digits) <= 2 THEN
          yr := now_year / 100 * 100 + v;
          IF kind <> 'YY' THEN -- RR: the century that puts the year within 50 years of now
            IF now_year % 100 < 50 AND v >= 50 THEN yr := yr - 100;
            ELSIF now_year % 100 >= 50 AND v < 50 THEN yr := yr + 100;
            END IF;
          END IF;
        END IF;
      WHEN 'MM' THEN mo := v;
      WHEN 'DD' THEN dy := v;
      WHEN 'DDD' THEN doy := v;
      WHEN 'HH24' THEN
        IF v > 23 THEN RAISE EXCEPTION 'ORA-01850: a hora deve estar entre 0 e 23'; END IF;
        hh := v;
      WHEN 'HH12' THEN
        IF v < 1 OR v > 12 THEN RAISE EXCEPTION 'ORA-01849: a hora deve estar entre 1 e 12'; END IF;
        hh := v; twelve := TRUE;
      WHEN 'MI' THEN
        IF v > 59 THEN RAISE EXCEPTION 'ORA-01851: os minutos devem estar entre 0 e 59'; END IF;
        mi := v;
      WHEN 'SS' THEN
        IF v > 59 THEN RAISE EXCEPTION 'ORA-01852: os segundos devem estar entre 0 e 59'; END IF;
        ss := v;
      WHEN 'J' THEN julian := v;
      WHEN 'SSSSS' THEN
        IF v > 86399 THEN RAISE EXCEPTION 'ORA-01853: os segundos do dia devem estar entre 0 e 86399'; END IF;
        hh := v / 3600; mi := v / 60 % 60; ss := v % 60;
      ELSE NULL; -- D: the day of the week adds nothing
      END CASE;
    END IF;
  END LOOP;
  IF btrim(substr(s, p)) <> '' THEN
    RAISE EXCEPTION 'ORA-01830: a imagem do formato de data termina antes de converter toda a string de entrada';
  END IF;
  IF yr <= 0 OR yr > 9999 THEN
    RAISE EXCEPTION 'ORA-01841: o ano (completo) deve estar entre -4713 e +9999 e não ser 0';
  END IF;
  IF twelve THEN hh := hh % 12 + CASE WHEN pm THEN 12 ELSE 0 END; END IF;
  IF julian >= 0 THEN
    dt := DATE '1899-12-30' + (julian - 2415019)::INTEGER;
  ELSIF doy > 0 THEN
    dt := make_date(yr, 1, 1) + (doy - 1);
    IF EXTRACT(YEAR FROM dt) <> yr THEN
      RAISE EXCEPTION 'ORA-01839: data inválida para o mês especificado';
    END IF;
  ELSE
    IF mo < 1 OR mo > 12 THEN RAISE EXCEPTION 'ORA-01843: mês inválido'; END IF;
    IF dy < 1 OR dy > 31 THEN
      RAISE EXCEPTION 'ORA-01847: o dia do mês deve estar entre 1 e o último dia do mês';
    END IF;
    IF dy > EXTRACT(DAY FROM make_date(yr, mo, 1) + INTERVAL '1 month' - INTERVAL '1 day') THEN
      RAISE EXCEPTION 'ORA-01839: data inválida para o mês especificado';
    END IF;
    dt := make_date(yr, mo, dy);
  END IF;
  RETURN ORA_DAYS(dt + make_interval(hours => hh, mins => mi, secs => ss));
END $f$;
CREATE OR REPLACE FUNCTION ORA_DEFAULT_DATE_FORMAT(t TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$
  SELECT CASE WHEN substr(t, 5, 1) = '-' THEN 'YYYY-MM-DD HH24:MI:SS' ELSE 'DD/MM/RRRR HH24:MI:SS' END
$f$;
-- Text where a date is expected: a number is a day number, anything else a date in the default format.
CREATE OR REPLACE FUNCTION ORA_DATE_OF(t TEXT) RETURNS ORA_DATE LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
  IF t ~ '^\s*[-+]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)\s*$' THEN RETURN replace(btrim(t), ',', '.')::DOUBLE PRECISION; END IF;
  RETURN ORA_PARSE_DATE(t, ORA_DEFAULT_DATE_FORMAT(t));
END $f$;
CREATE OR REPLACE FUNCTION TO_DATE(t TEXT, f TEXT) RETURNS ORA_DATE LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT ORA_PARSE_DATE(t, f) $f$;
CREATE OR REPLACE FUNCTION TO_DATE(t TEXT) RETURNS ORA_DATE LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT ORA_PARSE_DATE(t, ORA_DEFAULT_DATE_FORMAT(t)) $f$;
-- A number is already a date, unless it is a date written as digits (TO_DATE(20210305, 'YYYYMMDD')).
CREATE OR REPLACE FUNCTION TO_DATE(x NUMERIC, f TEXT) RETURNS ORA_DATE LANGUAGE SQL IMMUTABLE AS $f$
  SELECT (CASE WHEN x = trunc(x) AND x >= 100000 THEN ORA_PARSE_DATE(x::TEXT, f) ELSE x::DOUBLE PRECISION END)::ORA_DATE
$f$;
CREATE OR REPLACE FUNCTION TO_DATE(x DOUBLE PRECISION) RETURNS ORA_DATE LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT x::ORA_DATE $f$;
-- Number formats: FM, 9, 0, D and G (the session's decimal comma and group dot), "." and ","; anything else
-- is ORA-01481.
CREATE OR REPLACE FUNCTION ORA_NUMBER_PATTERN(f TEXT) RETURNS TEXT LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
  IF f !~* '^(FM)?[90G,]*([D.][90]*)?$' THEN
    RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = 'ORA-01481: modelo de formato de número inválido';
  END IF;
  RETURN f;
END $f$;
-- A number wider than its format: the format's width and the sign's place, all '#'.
CREATE OR REPLACE FUNCTION ORA_NUMBER_OVERFLOW(r TEXT, f TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$
  SELECT CASE WHEN strpos(r, '#') > 0 THEN repeat('#', length(f) - CASE WHEN f ~* '^FM' THEN 2 ELSE 0 END + 1)
    ELSE r END
$f$;
CREATE OR REPLACE FUNCTION ORA_FORMAT_NUMBER(x NUMERIC, f TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$
  SELECT ORA_NUMBER_OVERFLOW(CASE WHEN upper(f) ~ '[DG]'
    THEN translate(pg_catalog.to_char(x, ORA_NUMBER_PATTERN(f)), '.,', ',.')
    ELSE pg_catalog.to_char(x, ORA_NUMBER_PATTERN(f)) END, f)
$f$;
-- Dates (and floating numbers) by a date format, or by a number format when it has 9 or 0.
CREATE OR REPLACE FUNCTION TO_CHAR(x DOUBLE PRECISION, f TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$
  SELECT CASE WHEN regexp_replace(f, '"[^"]*"', '', 'g') ~ '[09]' THEN ORA_FORMAT_NUMBER(x::NUMERIC, f)
    ELSE ORA_FORMAT_DATE(x, f) END
$f$;
CREATE OR REPLACE FUNCTION TO_CHAR(t TEXT, f TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$
  SELECT CASE WHEN regexp_replace(f, '"[^"]*"', '', 'g') ~ '[09]'
    THEN ORA_FORMAT_NUMBER(replace(btrim(t), ',', '.')::NUMERIC, f) ELSE ORA_FORMAT_DATE(ORA_DATE_OF(t), f) END
$f$;
CREATE OR REPLACE FUNCTION TO_CHAR(x NUMERIC, f TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$
  SELECT CASE WHEN regexp_replace(f, '"[^"]*"', '', 'g') ~ '[09]' THEN ORA_FORMAT_NUMBER(x, f)
    ELSE ORA_FORMAT_DATE(x::DOUBLE PRECISION, f) END
$f$;
-- Integers by the same rules (PostgreSQL's own to_char(integer, text) would be found first).
CREATE OR REPLACE FUNCTION TO_CHAR(x INTEGER, f TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT TO_CHAR(x::NUMERIC, f) $f$;
CREATE OR REPLACE FUNCTION TO_CHAR(x BIGINT, f TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT TO_CHAR(x::NUMERIC, f) $f$;
-- Accented letters too, as the server does; the cluster's own collation is bytes only (--no-locale).
CREATE OR REPLACE FUNCTION UPPER(t TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT pg_catalog.upper(t COLLATE "und-x-icu") $f$;
CREATE OR REPLACE FUNCTION LOWER(t TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT pg_catalog.lower(t COLLATE "und-x-icu") $f$;
-- A number as the server converts it to text: without the zeros its scale adds, the decimal comma and no
-- zero before it (",5"), as the SQLite driver; a floating number at 15 significant digits.
CREATE OR REPLACE FUNCTION ORA_TEXT(x NUMERIC) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$
  SELECT CASE WHEN x = trunc(x) THEN trunc(x)::TEXT
    WHEN x > -1 AND x < 1 THEN CASE WHEN x < 0 THEN '-,' ELSE ',' END || substr(rtrim(abs(x)::TEXT, '0'), 3)
    ELSE replace(rtrim(x::TEXT, '0'), '.', ',') END
$f$;
CREATE OR REPLACE FUNCTION ORA_TEXT(x DOUBLE PRECISION) RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT ORA_TEXT(x::NUMERIC) $f$;
CREATE OR REPLACE FUNCTION ORA_TEXT(x BIGINT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$ SELECT x::TEXT $f$;
CREATE OR REPLACE FUNCTION ORA_TEXT(x INTEGER) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$ SELECT x::TEXT $f$;
CREATE OR REPLACE FUNCTION ORA_TEXT(t TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$ SELECT t $f$;
-- Anything else (a flag, bytes) as PostgreSQL writes it, as CONCAT did.
CREATE OR REPLACE FUNCTION ORA_TEXT(x ANYELEMENT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$ SELECT x::TEXT $f$;
-- Without a format: the value's text.
CREATE OR REPLACE FUNCTION TO_CHAR(x NUMERIC) RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT ORA_TEXT(x) $f$;
CREATE OR REPLACE FUNCTION TO_CHAR(x DOUBLE PRECISION) RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT ORA_TEXT(x) $f$;
CREATE OR REPLACE FUNCTION TO_CHAR(t TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$ SELECT t $f$;
-- Every digit of a large integer (a DOUBLE PRECISION would keep 15).
CREATE OR REPLACE FUNCTION TO_CHAR(x BIGINT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$ SELECT x::TEXT $f$;
CREATE OR REPLACE FUNCTION TO_CHAR(x INTEGER) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$ SELECT x::TEXT $f$;
-- A date beside text: the session's date format.
CREATE OR REPLACE FUNCTION ORA_TEXT(x ORA_DATE) RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT ORA_FORMAT_DATE(x, 'DD/MM/YYYY') $f$;
CREATE OR REPLACE FUNCTION TO_CHAR(x ORA_DATE) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$ SELECT ORA_TEXT(x) $f$;
-- MOD by zero is the dividend.
CREATE OR REPLACE FUNCTION MOD(a NUMERIC, b NUMERIC) RETURNS NUMERIC LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT CASE WHEN b = 0 THEN a ELSE pg_catalog.mod(a, b) END $f$;
CREATE OR REPLACE FUNCTION MOD(a BIGINT, b BIGINT) RETURNS BIGINT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT CASE WHEN b = 0 THEN a ELSE pg_catalog.mod(a, b) END $f$;
CREATE OR REPLACE FUNCTION MOD(a INTEGER, b INTEGER) RETURNS INTEGER LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT CASE WHEN b = 0 THEN a ELSE pg_catalog.mod(a, b) END $f$;
CREATE OR REPLACE FUNCTION MOD(a SMALLINT, b SMALLINT) RETURNS SMALLINT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT CASE WHEN b = 0 THEN a ELSE pg_catalog.mod(a, b) END $f$;
-- INITCAP of accented words, through the ICU collation as UPPER and LOWER.
CREATE OR REPLACE FUNCTION INITCAP(t TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT pg_catalog.initcap(t COLLATE "und-x-icu") $f$;
-- TRIM(x [, set [, 'LEADING' | 'TRAILING']]) as the translation writes it (ORA_TRIM): the set is one
-- character (ORA-30001), a number is trimmed as its text, nothing left is NULL.
CREATE OR REPLACE FUNCTION ORA_TRIM_SET(s TEXT) RETURNS TEXT LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
  IF length(s) <> 1 THEN
    RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = 'ORA-30001: o conjunto de corte deve ter só um caractere';
  END IF;
  RETURN s;
END $f$;
CREATE OR REPLACE FUNCTION ORA_TRIM(t TEXT, s TEXT DEFAULT ' ', side TEXT DEFAULT 'BOTH') RETURNS TEXT
LANGUAGE SQL IMMUTABLE AS $f$
  SELECT NULLIF(CASE side WHEN 'LEADING' THEN ltrim(t, ORA_TRIM_SET(s)) WHEN 'TRAILING' THEN rtrim(t, ORA_TRIM_SET(s))
    ELSE btrim(t, ORA_TRIM_SET(s)) END, '')
$f$;
CREATE OR REPLACE FUNCTION ORA_TRIM(x NUMERIC, s TEXT DEFAULT ' ', side TEXT DEFAULT 'BOTH') RETURNS TEXT
  LANGUAGE SQL IMMUTABLE AS $f$ SELECT ORA_TRIM(ORA_TEXT(x), s, side) $f$;
-- SUBSTR as the server counts: 0 is the first character, a negative start counts from the end, a length
-- under 1 is NULL; the same signatures as PostgreSQL's own, found first on the search path.
CREATE OR REPLACE FUNCTION SUBSTR(t TEXT, p INTEGER, n INTEGER) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$
  SELECT CASE WHEN n < 1 THEN NULL WHEN p = 0 THEN pg_catalog.substr(t, 1, n)
    WHEN p < 0 THEN CASE WHEN length(t) + p >= 0 THEN pg_catalog.substr(t, length(t) + p + 1, n) END
    ELSE pg_catalog.substr(t, p, n) END
$f$;
CREATE OR REPLACE FUNCTION SUBSTR(t TEXT, p INTEGER) RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT SUBSTR(t, p, 2147483647) $f$;
CREATE OR REPLACE FUNCTION SUBSTR(t TEXT, p NUMERIC, n NUMERIC) RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT SUBSTR(t, trunc(p)::INTEGER, trunc(n)::INTEGER) $f$;
CREATE OR REPLACE FUNCTION SUBSTR(t TEXT, p NUMERIC) RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT SUBSTR(t, trunc(p)::INTEGER) $f$;
-- A number where text is wanted is its text, as the server converts it.
CREATE OR REPLACE FUNCTION SUBSTR(x NUMERIC, p NUMERIC, n NUMERIC) RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT SUBSTR(TO_CHAR(x), p, n) $f$;
CREATE OR REPLACE FUNCTION SUBSTR(x NUMERIC, p NUMERIC) RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT SUBSTR(TO_CHAR(x), p) $f$;
CREATE OR REPLACE FUNCTION LENGTH(x NUMERIC) RETURNS INTEGER LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT length(TO_CHAR(x)) $f$;
CREATE OR REPLACE FUNCTION LPAD(x NUMERIC, n NUMERIC, f TEXT DEFAULT ' ') RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT lpad(TO_CHAR(x), trunc(n)::INTEGER, f) $f$;
CREATE OR REPLACE FUNCTION RPAD(x NUMERIC, n NUMERIC, f TEXT DEFAULT ' ') RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT rpad(TO_CHAR(x), trunc(n)::INTEGER, f) $f$;
-- INSTR(text, sought [, start [, occurrence]]): a negative start searches backwards from the end.
CREATE OR REPLACE FUNCTION INSTR(s TEXT, w TEXT, start NUMERIC DEFAULT 1, nth NUMERIC DEFAULT 1)
RETURNS INTEGER LANGUAGE plpgsql IMMUTABLE AS $f$
DECLARE len INTEGER := length(s); wl INTEGER := length(w); p INTEGER := trunc(start); k INTEGER := trunc(nth);
  i INTEGER; found INTEGER := 0; step INTEGER := 1;
BEGIN
  IF s IS NULL OR w IS NULL OR start IS NULL OR nth IS NULL THEN RETURN NULL; END IF;
  IF k < 1 THEN
    RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = 'ORA-01428: o argumento ''' || k || ''' está fora da faixa';
  END IF;
  IF p = 0 OR wl > len THEN RETURN 0; END IF;
  i := p;
  IF p < 0 THEN i := LEAST(len + p, len - wl) + 1; step := -1; END IF;
  WHILE i >= 1 AND i + wl - 1 <= len LOOP
    IF pg_catalog.substr(s, i, wl) = w THEN
      found := found + 1;
      IF found = k THEN RETURN i; END IF;
    END IF;
    i := i + step;
  END LOOP;
  RETURN 0;
END $f$;
CREATE OR REPLACE FUNCTION NVL2(e ANYELEMENT, a ANYCOMPATIBLE, b ANYCOMPATIBLE) RETURNS ANYCOMPATIBLE
  LANGUAGE SQL IMMUTABLE AS $f$ SELECT CASE WHEN e IS NOT NULL THEN a ELSE b END $f$;
-- GREATEST and LEAST are NULL when an argument is (PostgreSQL's own skip NULLs).
CREATE OR REPLACE FUNCTION ORA_GREATEST(VARIADIC a ANYCOMPATIBLEARRAY) RETURNS ANYCOMPATIBLE LANGUAGE SQL
  IMMUTABLE AS $f$ SELECT CASE WHEN array_position(a, NULL) IS NULL THEN (SELECT max(x) FROM unnest(a) x) END $f$;
CREATE OR REPLACE FUNCTION ORA_LEAST(VARIADIC a ANYCOMPATIBLEARRAY) RETURNS ANYCOMPATIBLE LANGUAGE SQL
  IMMUTABLE AS $f$ SELECT CASE WHEN array_position(a, NULL) IS NULL THEN (SELECT min(x) FROM unnest(a) x) END $f$;
-- REPLACE without (or with a NULL) replacement removes what it seeks; a NULL sought leaves the text.
CREATE OR REPLACE FUNCTION REPLACE(t TEXT, f TEXT, r TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE AS $f$
  SELECT CASE WHEN f IS NULL THEN t ELSE pg_catalog.replace(t, f, COALESCE(r, '')) END
$f$;
CREATE OR REPLACE FUNCTION REPLACE(t TEXT, f TEXT) RETURNS TEXT LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT REPLACE(t, f, NULL) $f$;
CREATE OR REPLACE FUNCTION ADD_MONTHS(x DOUBLE PRECISION, months NUMERIC) RETURNS ORA_DATE LANGUAGE plpgsql
IMMUTABLE AS $f$
DECLARE t TIMESTAMP := ORA_STAMP(x); d DATE := t::DATE; total BIGINT; yr INTEGER; mo INTEGER; dim INTEGER;
  dy INTEGER := EXTRACT(DAY FROM t); last_day BOOLEAN;
BEGIN
  IF x IS NULL OR months IS NULL THEN RETURN NULL; END IF;
  last_day := EXTRACT(MONTH FROM d + 1) <> EXTRACT(MONTH FROM d);
  total := EXTRACT(YEAR FROM d)::BIGINT * 12 + EXTRACT(MONTH FROM d)::BIGINT - 1 + trunc(months)::BIGINT;
  yr := floor(total / 12.0); mo := total - yr::BIGINT * 12 + 1;
  IF yr < 1 OR yr > 9999 THEN
    RAISE EXCEPTION 'ORA-01841: o ano (completo) deve estar entre -4713 e +9999 e não ser 0';
  END IF;
  dim := EXTRACT(DAY FROM make_date(yr, mo, 1) + INTERVAL '1 month' - INTERVAL '1 day');
  IF last_day OR dy > dim THEN dy := dim; END IF;
  RETURN ORA_DAYS(make_date(yr, mo, dy) + (t - d));
END $f$;
-- TRUNC and ROUND of a date by a format element; ROUND goes up from the middle of the unit (1 July, the 16th,
-- noon, half past, the century's 51st year...).
CREATE OR REPLACE FUNCTION ORA_DATE_UNIT(x DOUBLE PRECISION, fmt TEXT, up BOOLEAN) RETURNS ORA_DATE
LANGUAGE plpgsql IMMUTABLE AS $f$
DECLARE
  t TIMESTAMP := ORA_STAMP(x); d DATE := t::DATE; f TEXT := upper(fmt); y INTEGER := EXTRACT(YEAR FROM t);
  first DATE; next DATE; up_from DATE; back INTEGER := -1; unit BIGINT; ms BIGINT; iso INTEGER;
BEGIN
  IF f IN ('CC', 'SCC') THEN
    first := make_date((y - 1) / 100 * 100 + 1, 1, 1);
    next := first + INTERVAL '100 years'; up_from := first + INTERVAL '50 years';
  ELSIF f IN ('SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y', 'RRRR', 'RR') THEN
    first := make_date(y, 1, 1); next := make_date(y + 1, 1, 1); up_from := make_date(y, 7, 1);
  ELSIF f IN ('IYYY', 'IYY', 'IY', 'I') THEN
    iso := EXTRACT(ISOYEAR FROM t);
    first := make_date(iso, 1, 4) - (EXTRACT(ISODOW FROM make_date(iso, 1, 4))::INTEGER - 1);
    next := make_date(iso + 1, 1, 4) - (EXTRACT(ISODOW FROM make_date(iso + 1, 1, 4))::INTEGER - 1);
    up_from := make_date(iso, 7, 1);
  ELSIF f = 'Q' THEN
    first := make_date(y, (EXTRACT(MONTH FROM t)::INTEGER - 1) / 3 * 3 + 1, 1);
    next := first + INTERVAL '3 months'; up_from := first + INTERVAL '1 month' + INTERVAL '15 days';
  ELSIF f IN ('MONTH', 'MON', 'MM', 'RM') THEN
    first := date_trunc('month', d)::DATE; next := first + INTERVAL '1 month'; up_from := first + 15;
  END IF;
  IF first IS NOT NULL THEN
    RETURN ORA_DAYS(CASE WHEN up AND d >= up_from THEN next ELSE first END);
  END IF;
  -- Weeks: from the weekday of 1 January (WW), of the month's first day (W), Monday (IW), Sunday (DAY, DY, D).
  back := CASE WHEN f = 'WW' THEN (EXTRACT(DOY FROM t)::INTEGER - 1) % 7
    WHEN f = 'W' THEN (EXTRACT(DAY FROM t)::INTEGER - 1) % 7 WHEN f = 'IW' THEN EXTRACT(ISODOW FROM t)::INTEGER - 1
    WHEN f IN ('DAY', 'DY', 'D') THEN EXTRACT(DOW FROM t)::INTEGER ELSE -1 END;
  IF back >= 0 THEN
    RETURN ORA_DAYS(d - back) + CASE WHEN up AND x - ORA_DAYS(d - back) >= 3.5 THEN 7 ELSE 0 END;
  END IF;
  unit := CASE WHEN f IN ('DDD', 'DD', 'J') THEN 86400000 WHEN f IN ('HH', 'HH12', 'HH24') THEN 3600000
    WHEN f = 'MI' THEN 60000 END;
  IF unit IS NULL THEN RAISE EXCEPTION 'ORA-01821: formato de data não reconhecido'; END IF;
  ms := round(EXTRACT(EPOCH FROM t - d) * 1000);
  ms := ms / unit * unit + CASE WHEN up AND ms % unit >= unit / 2 THEN unit ELSE 0 END;
  RETURN ORA_DAYS(d + ms * INTERVAL '1 millisecond');
END $f$;
-- A number and a format that is a number are the numeric TRUNC and ROUND (an untyped place count lands here).
CREATE OR REPLACE FUNCTION TRUNC(x DOUBLE PRECISION, f TEXT) RETURNS DOUBLE PRECISION LANGUAGE SQL IMMUTABLE AS $f$
  SELECT CASE WHEN f ~ '^\s*[-+]?[0-9]+\s*$' THEN pg_catalog.trunc(x::NUMERIC, f::INTEGER)::DOUBLE PRECISION
    ELSE ORA_DATE_UNIT(x, f, FALSE) END
$f$;
CREATE OR REPLACE FUNCTION TRUNC(x NUMERIC, f TEXT) RETURNS NUMERIC LANGUAGE SQL IMMUTABLE AS $f$
  SELECT CASE WHEN f ~ '^\s*[-+]?[0-9]+\s*$' THEN pg_catalog.trunc(x, f::INTEGER)
    ELSE ORA_DATE_UNIT(x::DOUBLE PRECISION, f, FALSE)::NUMERIC END
$f$;
CREATE OR REPLACE FUNCTION ROUND(x DOUBLE PRECISION, f TEXT) RETURNS DOUBLE PRECISION LANGUAGE SQL IMMUTABLE AS $f$
  SELECT CASE WHEN f ~ '^\s*[-+]?[0-9]+\s*$' THEN pg_catalog.round(x::NUMERIC, f::INTEGER)::DOUBLE PRECISION
    ELSE ORA_DATE_UNIT(x, f, TRUE) END
$f$;
CREATE OR REPLACE FUNCTION ROUND(x NUMERIC, f TEXT) RETURNS NUMERIC LANGUAGE SQL IMMUTABLE AS $f$
  SELECT CASE WHEN f ~ '^\s*[-+]?[0-9]+\s*$' THEN pg_catalog.round(x, f::INTEGER)
    ELSE ORA_DATE_UNIT(x::DOUBLE PRECISION, f, TRUE)::NUMERIC END
$f$;
-- A date truncated or rounded is still a date (written by the date format beside text).
CREATE OR REPLACE FUNCTION TRUNC(x ORA_DATE, f TEXT DEFAULT 'DD') RETURNS ORA_DATE LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT ORA_DATE_UNIT(x, f, FALSE) $f$;
CREATE OR REPLACE FUNCTION ROUND(x ORA_DATE, f TEXT DEFAULT 'DD') RETURNS ORA_DATE LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT ORA_DATE_UNIT(x, f, TRUE) $f$;
CREATE OR REPLACE FUNCTION LAST_DAY(x DOUBLE PRECISION) RETURNS ORA_DATE LANGUAGE SQL IMMUTABLE AS $f$
  SELECT ORA_DAYS(date_trunc('month', ORA_STAMP(x)) + INTERVAL '1 month' - INTERVAL '1 day'
    + (ORA_STAMP(x) - ORA_STAMP(x)::DATE))
$f$;
CREATE OR REPLACE FUNCTION MONTHS_BETWEEN(x DOUBLE PRECISION, y DOUBLE PRECISION) RETURNS DOUBLE PRECISION
LANGUAGE plpgsql IMMUTABLE AS $f$
DECLARE a TIMESTAMP := ORA_STAMP(x); b TIMESTAMP := ORA_STAMP(y); months DOUBLE PRECISION;
  last_a BOOLEAN; last_b BOOLEAN;
BEGIN
  IF x IS NULL OR y IS NULL THEN RETURN NULL; END IF;
  months := (EXTRACT(YEAR FROM a) - EXTRACT(YEAR FROM b)) * 12 + EXTRACT(MONTH FROM a) - EXTRACT(MONTH FROM b);
  last_a := EXTRACT(MONTH FROM a::DATE + 1) <> EXTRACT(MONTH FROM a);
  last_b := EXTRACT(MONTH FROM b::DATE + 1) <> EXTRACT(MONTH FROM b);
  IF EXTRACT(DAY FROM a) = EXTRACT(DAY FROM b) OR (last_a AND last_b) THEN RETURN months; END IF;
  RETURN months + ((EXTRACT(DAY FROM a) - EXTRACT(DAY FROM b))::DOUBLE PRECISION
    + EXTRACT(EPOCH FROM (a - a::DATE) - (b - b::DATE))::DOUBLE PRECISION / 86400) / 31.0;
END $f$;
-- Text beside a number: a number with "." or "," for the decimals, or else a date in the default format.
CREATE OR REPLACE FUNCTION ORA_NUMBER_OF(t TEXT) RETURNS NUMERIC LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
  IF t IS NULL THEN RETURN NULL; END IF;
  IF t ~ '^\s*[-+]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][-+]?[0-9]+)?\s*$' THEN
    RETURN replace(btrim(t), ',', '.')::NUMERIC;
  END IF;
  BEGIN
    RETURN ORA_PARSE_DATE(t, ORA_DEFAULT_DATE_FORMAT(t))::NUMERIC;
  EXCEPTION WHEN OTHERS THEN
    RAISE EXCEPTION USING ERRCODE = '22P02', MESSAGE = 'ORA-01722: número inválido';
  END;
END $f$;
-- Text to number with "." or "," for the decimals (the session writes ",", bound values may not).
CREATE OR REPLACE FUNCTION TO_NUMBER(t TEXT) RETURNS NUMERIC LANGUAGE plpgsql IMMUTABLE AS $f$
BEGIN
  IF t IS NULL THEN RETURN NULL; END IF;
  IF t ~ '^\s*[-+]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][-+]?[0-9]+)?\s*$' THEN
    RETURN replace(btrim(t), ',', '.')::NUMERIC;
  END IF;
  RAISE EXCEPTION USING ERRCODE = '22P02', MESSAGE = 'ORA-01722: número inválido';
END $f$;
CREATE OR REPLACE FUNCTION TO_NUMBER(x NUMERIC) RETURNS NUMERIC LANGUAGE SQL IMMUTABLE AS $f$ SELECT x $f$;
-- By a number format: D is the decimal comma and G the group dot; "." and "," as written.
CREATE OR REPLACE FUNCTION TO_NUMBER(t TEXT, f TEXT) RETURNS NUMERIC LANGUAGE plpgsql IMMUTABLE AS $f$
DECLARE dec TEXT; grp TEXT; c TEXT; k INTEGER; out TEXT := '';
BEGIN
  IF t IS NULL OR f IS NULL THEN RETURN NULL; END IF;
  FOR k IN 1 .. length(f) LOOP
    c := substr(f, k, 1);
    IF upper(c) = 'D' THEN dec := ','; ELSIF c = '.' THEN dec := '.';
    ELSIF upper(c) = 'G' THEN grp := '.'; ELSIF c = ',' THEN grp := ',';
    END IF;
  END LOOP;
  FOR k IN 1 .. length(t) LOOP
    c := substr(t, k, 1);
    IF grp IS NOT NULL AND c = grp THEN CONTINUE; END IF;
    out := out || CASE WHEN dec IS NOT NULL AND c = dec THEN '.' ELSE c END;
  END LOOP;
  RETURN TO_NUMBER(out);
END $f$;
-- Text (a NULL or an untyped parameter lands here: PostgreSQL's own TRUNC and ROUND are no single choice for
-- it) read as a number, as beside a number.
CREATE OR REPLACE FUNCTION TRUNC(t TEXT) RETURNS NUMERIC LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT pg_catalog.trunc(ORA_NUMBER_OF(t)) $f$;
CREATE OR REPLACE FUNCTION ROUND(t TEXT) RETURNS NUMERIC LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT pg_catalog.round(ORA_NUMBER_OF(t)) $f$;
-- The translation writes only the comparison operators; SQL functions, so that the server inlines them.
CREATE OR REPLACE FUNCTION ORA_COMPARED(c INTEGER, op TEXT) RETURNS BOOLEAN LANGUAGE SQL IMMUTABLE AS $f$
  SELECT CASE WHEN op = '=' THEN c = 0 WHEN op IN ('<>', '!=', '^=', '~=') THEN c <> 0 WHEN op = '<' THEN c < 0
    WHEN op = '<=' THEN c <= 0 WHEN op = '>' THEN c > 0 WHEN op = '>=' THEN c >= 0 END
$f$;
-- ORA_CMP(a, 'op', b) where no column types the comparison: text beside a number is read as the server reads it.
CREATE OR REPLACE FUNCTION ORA_CMP(a NUMERIC, op TEXT, b NUMERIC) RETURNS BOOLEAN LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT ORA_COMPARED(CASE WHEN a < b THEN -1 WHEN a > b THEN 1 WHEN a = b THEN 0 END, op) $f$;
CREATE OR REPLACE FUNCTION ORA_CMP(a DOUBLE PRECISION, op TEXT, b DOUBLE PRECISION) RETURNS BOOLEAN
  LANGUAGE SQL IMMUTABLE AS $f$ SELECT ORA_COMPARED(CASE WHEN a < b THEN -1 WHEN a > b THEN 1 WHEN a = b THEN 0 END, op) $f$;
CREATE OR REPLACE FUNCTION ORA_CMP(a NUMERIC, op TEXT, b TEXT) RETURNS BOOLEAN LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT ORA_CMP(a, op, ORA_NUMBER_OF(b)) $f$;
CREATE OR REPLACE FUNCTION ORA_CMP(a TEXT, op TEXT, b NUMERIC) RETURNS BOOLEAN LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT ORA_CMP(ORA_NUMBER_OF(a), op, b) $f$;
CREATE OR REPLACE FUNCTION ORA_CMP(a DOUBLE PRECISION, op TEXT, b TEXT) RETURNS BOOLEAN LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT ORA_CMP(a::NUMERIC, op, ORA_NUMBER_OF(b)) $f$;
CREATE OR REPLACE FUNCTION ORA_CMP(a TEXT, op TEXT, b DOUBLE PRECISION) RETURNS BOOLEAN LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT ORA_CMP(ORA_NUMBER_OF(a), op, b::NUMERIC) $f$;
CREATE OR REPLACE FUNCTION ORA_CMP(a TEXT, op TEXT, b TEXT) RETURNS BOOLEAN LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT ORA_COMPARED(CASE WHEN a < b THEN -1 WHEN a > b THEN 1 WHEN a = b THEN 0 END, op) $f$;
-- Two text literals compare as the server's CHAR: blank-padded.
CREATE OR REPLACE FUNCTION ORA_CHARCMP(a TEXT, op TEXT, b TEXT) RETURNS BOOLEAN LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT ORA_CMP(rtrim(a, ' '), op, rtrim(b, ' ')) $f$;
CREATE OR REPLACE FUNCTION ADD_MONTHS(t TEXT, months NUMERIC) RETURNS ORA_DATE LANGUAGE SQL IMMUTABLE
  AS $f$ SELECT ADD_MONTHS(ORA_DATE_OF(t)::DOUBLE PRECISION, months) $f$;
)SQL";

} // namespace

// Returns the whole script with the markers filled in. The order of its functions matters:
// PostgreSQL checks the body of a LANGUAGE SQL function when it is created, so each one stands
// after those it calls, as ORA_CASED after ORA_LOWER. The script uses the type ORA_DATE without
// creating it, so the type must exist before the script runs, and ORA_SYSDATE() by the time a date
// is parsed. Running it again replaces the functions, but CREATE OR REPLACE refuses a changed
// return type or parameter name; such a change needs a DROP first. postgresDialect() writes names
// such as ORA_CMP, ORA_TRIM and ORA_TEXT into statements, so renaming one here means renaming it
// there.
QString oracleFunctionsSql() {
    // Read as UTF-8 because the script holds accented letters in error messages and in the
    // translate() pairs of ORA_LOWER and ORA_MATCH_NAME. Those pairs work by position, so an
    // encoding that turned one letter into two characters would map letters wrongly; an added
    // letter needs its partner at the same place in the other string. Functions that replace one
    // of PostgreSQL's own under the same signature call it as pg_catalog.upper, pg_catalog.mod and
    // so on: without the prefix they could find themselves first on the search path and recurse.
    // The collation "und-x-icu" needs a PostgreSQL built with ICU.
    QString sql = QString::fromUtf8(kFunctions);
    // Fills both uses of the long month names: ORA_FORMAT_DATE takes element m, ORA_PARSE_DATE
    // searches the array. The marker does not match inside %SHORT_MONTHS%, where an underscore and
    // not a percent sign stands before MONTHS, so the four replacements may run in any order. The
    // script's other percent signs, for modulo and LIKE, form no marker and stay. On output
    // "Month" gives "Janeiro" and two blanks, as rpad fills to 9 characters; rpad also cuts, so a
    // calendar name longer than 9 would lose its end unless FM is on.
    sql.replace(QLatin1String("%MONTHS%"), namesArray(&core::LongMonthName, 12));
    // On output MON writes the short name without padding. On input MONTH and MON accept either
    // form, and the long names are tried first, so that the whole word is consumed. With
    // 'DD/MON/YYYY' and "05/JANEIRO/2021", the long match moves the position by 7 letters to the
    // second slash. A match on a three-letter short name would stop inside the word, and the year
    // would then be looked for among letters and fail with ORA-01858. A text that starts with no
    // name of either array raises ORA-01843.
    sql.replace(QLatin1String("%SHORT_MONTHS%"), namesArray(&core::ShortMonthName, 12));
    // Days from Sunday, as EXTRACT(DOW) + 1.
    const auto fromSunday = [](QString (*name)(int)) {
        // The calendar functions number Sunday 7, while PostgreSQL's DOW numbers it 0, so Sunday
        // is placed first by hand. ORA_FORMAT_DATE reads element dow + 1: a Sunday has dow 0 and
        // takes element 1, which is name(7). Using namesArray() with a count of 7 would put
        // name(1), Monday, in that place and write each weekday as the one after it.
        QStringList items{QStringLiteral("'%1'").arg(name(7).toUpper())};
        // Adds Monday to Saturday and stops at 6, as day 7 is already in the list. Day i becomes
        // element i + 1, which is the element its DOW leads to: Wednesday is name(3), has dow 3
        // and is read as element 4; Saturday is name(6), has dow 6 and is read as element 7, the
        // last one.
        for (int i = 1; i <= 6; ++i)
            items << QStringLiteral("'%1'").arg(name(i).toUpper());
        // Same form as namesArray(), with the same need for parentheses before a subscript. The
        // order of the days matters only when a date is written. When one is read, ORA_PARSE_DATE
        // tests whether the index is 0 and moves on by the name's length; it does not compare the
        // weekday with the resulting date, so the name has to be a known one but need not agree
        // with the day.
        return QStringLiteral("ARRAY[%1]").arg(items.join(QStringLiteral(", ")));
    };
    // Used by ORA_FORMAT_DATE for DAY and by ORA_PARSE_DATE for both DAY and DY. Written names
    // follow the case of the format element, as the months do, and are filled with blanks to 13
    // characters unless FM is on; a longer name would be cut to 13. Read names match without
    // regard to case or accents, since ORA_MATCH_NAME strips the accents from both sides and
    // raises both to upper case, and the longest name that matches wins, whatever its place in the
    // array.
    sql.replace(QLatin1String("%DAYS%"), fromSunday(&core::LongDayName));
    // On output DY writes these names without padding. On input they are the second try for DAY
    // and DY, after the long names, for the same reason as with the months: a short name that
    // begins a long one would leave the rest of the word unread. When neither array matches, the
    // error is ORA-01846.
    sql.replace(QLatin1String("%SHORT_DAYS%"), fromSunday(&core::ShortDayName));
    // The text is now many statements in one string, so it has to be run in a way that accepts
    // several at once, as libpq's PQexec does; a prepared or parameterised command takes only one.
    // It cannot be cut at semicolons either, because the function bodies between the $f$ marks
    // contain semicolons of their own. Any new function body must keep clear of the $f$ mark
    // inside it, and the script as a whole of the sequence that closes the C++ raw string.
    return sql;
}

} // namespace erp::db

#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests: initdb into a new temporary folder owned by this run, the
# server listening only on a Unix socket in that folder (no TCP port, no system service).
#   eval "$(bash scripts/pg-cluster.sh start)"   # sets PG_CLUSTER_DIR and ERP_TEST_PG
#   bash scripts/pg-cluster.sh stop "$PG_CLUSTER_DIR"
# As root the server runs as the unprivileged user nobody. The owner account (erp_admin) is trusted on the
# socket; every other role signs in with its password.
set -euo pipefail
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bindir/initdb" ] || { echo "PostgreSQL não está instalado (pacote postgresql)." >&2; exit 1; }
as_owner() {
  if [ "$(id -u)" = 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}
case "${1:-}" in
start)
  dir=$(mktemp -d /tmp/erp-pg.XXXXXX)
  started=
  trap '[ -n "$started" ] || { as_owner "$bindir/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1; rm -rf "$dir"; }' EXIT
  chmod 700 "$dir"
  [ "$(id -u)" = 0 ] && chown nobody: "$dir"
  as_owner "$bindir/initdb" -D "$dir/data" -U erp_admin -E UTF8 --no-locale --auth-local=trust \
    --auth-host=reject >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
  cat >"$dir/data/pg_hba.conf" <<HBA
local all erp_admin trust
local all all scram-sha-256
HBA
  as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-k $dir -c listen_addresses='' -c max_connections=300 -c fsync=off -c password_encryption=scram-sha-256" \
    start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
  started=1
  echo "export PG_CLUSTER_DIR=$dir"
  echo "export ERP_TEST_PG='postgresql:///postgres?host=$dir&user=erp_admin'"
  ;;
stop)
  dir=${2:-${PG_CLUSTER_DIR:-}}
  case "$dir" in /tmp/erp-pg.*) ;; *) echo "uso: $0 stop /tmp/erp-pg.XXXXXX" >&2; exit 2 ;; esac
  [ -d "$dir/data" ] && as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
  rm -rf "$dir"
  ;;
*)
  echo "uso: $0 start | stop DIR" >&2
  exit 2
  ;;
esac

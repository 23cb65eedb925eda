#!/usr/bin/env bash
# The packages' maintainer when none is configured, as Debian's tools take
# it: from the environment first, then from this machine's account, mail
# name and host name (given here, so the cases do not depend on the machine).
#
#   maintainer.sh <packaging/maintainer.cmake>
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "mail.kessamin.org" >"$work/mailname"
: >"$work/empty"
failed=0

# check <name> <expected> <mailname file> <gecos> [VAR=value...]
check() {
    local name=$1 want=$2 mailname=$3 gecos=$4; shift 4
    local got
    got=$(env -u DEBFULLNAME -u DEBEMAIL -u NAME -u EMAIL "$@" cmake \
        -DKESSAMIN_MAINTAINER_LOGIN=alice -DKESSAMIN_MAINTAINER_GECOS="$gecos" \
        -DKESSAMIN_MAINTAINER_MAILNAME_FILE="$work/$mailname" \
        -DKESSAMIN_MAINTAINER_HOST=desk.kessamin.org -P "$script" 2>&1)
    if [ "$got" != "$want" ]; then
        printf 'FAIL %s: got [%s], want [%s]\n' "$name" "$got" "$want" >&2
        failed=1
    fi
}

check "Debian's variables" "Ann Lee <ann@lee.org>" mailname "Alice Doe,,," \
    DEBFULLNAME="Ann Lee" DEBEMAIL=ann@lee.org NAME=N EMAIL=n@n.org
check "NAME and EMAIL" "Nat Bo <nat@bo.org>" mailname "Alice Doe" NAME="Nat Bo" EMAIL=nat@bo.org
check "a name inside DEBEMAIL" "Cy Ro <cy@ro.org>" mailname "Alice Doe" DEBEMAIL="Cy Ro <cy@ro.org>"
check "DEBFULLNAME before the name in DEBEMAIL" "Ann Lee <cy@ro.org>" mailname "" \
    DEBFULLNAME="Ann Lee" DEBEMAIL="Cy Ro <cy@ro.org>"
check "the account's full name at the mail name" "Alice Doe <alice@mail.kessamin.org>" \
    mailname "Alice Doe,Room 1,,"
check "no mail name: the host name" "Alice Doe <alice@desk.kessamin.org>" missing "Alice Doe"
check "an empty mail name: the host name" "alice <alice@desk.kessamin.org>" empty ""
check "the login name without a full name" "alice <alice@mail.kessamin.org>" mailname ""
exit $failed

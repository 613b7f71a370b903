// The questionnaire program's name, its --help text (code page 850), its own options with
// their help lines, and its window icon.
#include "questionnaire/program_info.h"

#include "bank_check/check_command.h"
#include "bank_check/convert_command.h"
#include "questionnaire/client_code.h"
#include "questionnaire/menu_start.h"
#include "shell/runner/options.h"

namespace questionnaire {

namespace {

// Constant data with no logic: a table ties each option name to its help lines and to the function
// that handles it, and kProgram below joins that table to the usage text and icon as the object
// other files reach. Settings and the menu start name their OptionKind; --check and --convertir
// leave it at the default. Accented letters are code page 850 bytes written as hex escapes. A
// literal is cut after an escape when the next letter is a hex digit, since the escape would
// swallow it: \x82es would read as 0x82E, too big for a char.
const shell::Option kOptions[] = {
    {"--client",
     "  --client CODE\n"
     "             les r\x82sultats gard\x82s portent ce code de client : 1 \x85 32 lettres\n"
     "             (accentu\x82" "es aussi), chiffres, - et _, sans - au d\x82" "but\n",
     check_client_option, shell::OptionKind::setting, true},
    {"--check",
     "  --check [FICHIER]\n"
     "             v\x82rifie une banque de questions (test-psy.txt par d\x82" "faut) sans\n"
     "             toucher \x85 aucun autre fichier : un d\x82" "faut par ligne,\n"
     "             \xAE FICHIER:LIGNE: message \xAF, puis un r\x82sum\x82\n",
     bank_check::answer_check},
    {"--convertir",
     "  --convertir FICHIER\n"
     "             \x82" "crit test-psy.txt depuis une banque en UTF-8, Windows-1252 ou\n"
     "             page de code 850, aux fins de ligne LF, CR LF ou CR, sans changer\n"
     "             FICHIER ; garde un test-psy.txt diff\x82rent sous le nom\n"
     "             test-psy-original.txt, puis le v\x82rifie comme --check\n",
     bank_check::answer_convert},
    {"--depuis",
     "  --depuis=utf-8|cp1252|cp850\n"
     "             le codage de FICHIER pour --convertir, au lieu de celui que ses\n"
     "             octets indiquent\n",
     bank_check::setting_source_charset, shell::OptionKind::setting, true},
    {"--menu",
     "  --menu     d\x82marrage depuis le menu du bureau : dans le dossier Revidudarez\n"
     "             des documents (cr\x82\x82, et muni de la banque d'exemple s'il n'en\n"
     "             a pas), apr\x8As une v\x82rification de la banque ; apr\x8As chaque\n"
     "             questionnaire, demande le code du client (sans --client) ;\n"
     "             \x85 la fin, attend Entr\x82" "e\n",
     start_from_menu, shell::OptionKind::start},
};

}  // namespace

// The header's extern declaration gives this const object external linkage; without that include
// it would be private to this file. Values are matched to fields by position, so their order must
// follow shell::ProgramInfo. The text is typed by hand and follows no constant: a change to a
// status in exit_status.h, to a result file name or to the question count must be repeated here.
// For example, status 3 is the kStatusIncomplete that run_checked_dialog_on_console returns when
// the dialog hands back a warning. A new option also needs a place in this synopsis, besides its
// entry and help lines in kOptions.
const shell::ProgramInfo kProgram = {
    "revidudarez",
    "Usage : revidudarez [--help | --version | --check [FICHIER]]\n"
    "        revidudarez --convertir FICHIER [--depuis=utf-8|cp1252|cp850]\n"
    "        revidudarez [--client CODE] --console\n"
    "        revidudarez [--client CODE] --menu\n"
    "Questionnaire de 80 questions. Sur un bureau, une fen\x88tre s'ouvre : son bouton\n"
    "\xAE Questionnaire \xAF lance le questionnaire dans la console ; sans affichage ou\n"
    "avec --console, il se lance une fois dans la console.\n"
    "Fichiers du dossier courant :\n"
    "  test-psy.txt            les 80 questions, 5 lignes chacune (lu) ; \x82" "crire\n"
    "                          la banque dans tout \x82" "diteur (UTF-8 conseill\x82), garder\n"
    "                          ce fichier et le convertir apr\x8As chaque modification\n"
    "  resultat.txt            le r\x82sultat du questionnaire (\x82" "crit)\n"
    "  resultat-precedent.txt  le r\x82sultat complet pr\x82" "c\x82" "dent (gard\x82)\n"
    "  resultats/              chaque r\x82sultat, jamais remplac\x82, sous sa date et son\n"
    "                          heure : resultat-AAAA-MM-JJ-HHMMSS.txt, CODE-... avec\n"
    "                          --client, -incomplet avant .txt pour un questionnaire\n"
    "                          arr\x88t\x82 avant la fin\n"
    "Statut de sortie :\n"
    "  0  fin normale ou fen\x88tre ferm\x82" "e\n"
    "  1  \x82" "chec (son message sur la sortie d'erreur)\n"
    "  2  option inconnue ou code de client incorrect : rien n'est lanc\x82 ni touch\x82\n"
    "  3  sans affichage ou avec --console : l'entr\x82" "e de la console a pris fin\n"
    "     avant la derni\x8Are r\x82ponse ; les questions sans r\x82ponse sont enregistr\x82" "es \x85 0\n"
    "  4  --check, --convertir : la banque a des d\x82" "fauts\n",
    "Une autre option est refus\x82" "e ; -- termine les options.\n"
    "Tout autre argument est ignor\x82.",
    "le questionnaire",
    kIcon,
    kOptions};

}  // namespace questionnaire

// The catalogue's rows; their letter rows come from letter_rows.h, which the questionnaire's
// bank check shares.
#include "advisor/catalogue.h"

#include <stdexcept>

#include "advisor/letter_rows.h"

namespace advisor {
namespace {

constexpr EventRow kRows[kEvents] = {
    {"1 : vie",
     {"1. sa propre vie", "2. la vie d'autrui", "3. non-vie, mort, se tuer, suicide",
      "4. la nouvelle-vie : naissance", "5. tuer, reprendre la vie"},
     kLetterRows[0], 3, 3},
    {"2 : construction",
     {"1. se proteger de l'exterieur, construire son habitation(sa chambre pour dormir)",
      "2. construire, se mettre en menage : sa cuisine, sa salle de bain",
      "3. construire un moyen de deplacement", "4. construire un lieu de rendez-vous (living, salon)",
      "5. construire une oeuvre d'art"},
     kLetterRows[1], 2, 1},
    {"3 : nettoyage",
     {"1. se laver, avoir de l'hygiene corporelle", "2. laver son logement",
      "3. laver d'autres personnes, critiquer constructivement leur beaute", "4. nettoyer un lieu public",
      "5. faire des details de beaute : ongles, outils de precision,...etc"},
     kLetterRows[2], 2, 4},
    {"4 : reproduction",
     {"1. s'occuper de son enfant, l'eduquer",
      "2. creer un nouvel enfant : periode de fecondite, ejaculation, attente de naissance",
      "3. s'occuper de l'enfant d'un autre, d'une classe d'ecole,etc...", "4. vanter sa descendance",
      "5. vanter sa progeniture ou une sorte de progeniture"},
     kLetterRows[3], 2, 2},
    {"5 : manger",
     {"1. s'alimenter par besoin", "2. s'alimenter trop (boulimie,...)", "3. avoir faim, s'alimenter trop peu",
      "4. manger de la gastronomie", "5. faire greve de faim"},
     kLetterRows[4], 2, 2},
    {"6 : boire",
     {"1. boire par besoin de l'eau", "2. boire une boisson sucree",
      "3. boire une boisson alcoolisee (psychotrope) : biere, vin, cocktail", "4. avoir soif, besoin de boire",
      "5. avoir besoin d'une boisson particuliere"},
     kLetterRows[5], 1, 1},
    {"7 : marcher, courrir",
     {"1. rester debout sans rien faire", "2. marcher calmement", "3. courrir assez vite",
      "4. escalader des obstacles", "5. nager pour traverser de l'eau"},
     kLetterRows[6], 3, 1},
    {"8 : utiliser ses bras",
     {"1. prendre un objet", "2. deplacer un objet", "3. toucher, sentir avec ses mains",
      "4. faire une activite complexe style ecriture", "5. se defendre avec ses bras (baffes, coups, etc...)"},
     kLetterRows[7], 4, 3},
    {"9 : se faire plaisir",
     {"1. effectuer une action aimee", "2. recevoir d'un(e) autre une action aimee",
      "3. lire un livre, recevoir un plaisir intellectuel", "4. se faire plaisir mutuellement et sexuellement",
      "5. donner cours, donner un plaisir intellectuel"},
     kLetterRows[8], 9, 9},
    {"10 : faire, avoir peur",
     {"1. eloigner un ennemi par precaution", "2. effectuer une action pour etre un decideur",
      "3. effectuer une action pour soumettre d'autres etres humains", "4. avoir peur d'une action",
      "5. avoir peur d'une situation"},
     kLetterRows[9], 2, 2},
    {"11 : commander",
     {"1. vouloir etre un chef", "2. guider un groupe de personnes intelligeamment",
      "3. soumettre un animal a la correcte obeissance", "4. effectuer des commandes exagerees (fascisme,etc...)",
      "5. commander l'avancement d'un velo(pedaler) ou d'une voiture(acceleration)"},
     kLetterRows[10], 3, 2},
    {"12 : etre soumis",
     {"1. reconnaitre l'autorite parentale pour un enfant", "2. reconnaitre l'autorite d'un etat",
      "3. reconnaitre l'autorite d'un patron, chef de societe",
      "4. reconnaitre l'autorite d'un groupe dont on est membre", "5. preparer le retournement d'une hierarchie"},
     kLetterRows[11], 3, 2},
};

}  // namespace

const EventRow& event_row(int event) {
  if (!valid_event(event)) throw std::out_of_range("event number outside 1 to 12");
  return kRows[event - 1];
}

std::string_view menu_line(int event) { return event_row(event).menu; }

std::string_view sub_event_line(int event, int sub) {
  if (sub < 1 || sub > kSubEvents) throw std::out_of_range("sub-event number outside 1 to 5");
  return event_row(event).sub_events[static_cast<std::size_t>(sub - 1)];
}

bool in_letter_row(int event, char c) { return event_row(event).letters.find(c) != std::string_view::npos; }

int man_count(int event) { return event_row(event).men; }

int woman_count(int event) { return event_row(event).women; }

}  // namespace advisor

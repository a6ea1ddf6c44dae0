/*
 * Enters five component types in the registry under string names, together with the fields and
 * methods exposed by name. One of the types doubles as the marker that the whole set is present.
 */
#include "module/services/register.h"

#include "engine/core/engine.h"
#include "module/services/check_internet_connect.h"
#include "module/services/data_initializer.h"
#include "module/services/firebase_manager.h"
#include "module/services/services_demo.h"
#include "module/services/tmpro_hyper_link.h"

void RegisterServicesTypes(engine::Engine& engine) {
  engine::TypeRegistry& types = engine.types();
  // A repeated call for the same engine ends here. The check covers the other four types only
  // because they are added in the same call as FirebaseManager.
  if (types.Find(typeid(FirebaseManager))) return;
  types.Add<FirebaseManager>("FirebaseManager").Method("Init", &FirebaseManager::Init);
  types.Add<DataInitializer>("DataInitializer");
  types.Add<CheckInternetConnect>("CheckInternetConnect")
      .Field("onInternetConnectChecked", &CheckInternetConnect::onInternetConnectChecked)
      .Method("InternetErrorPopup", &CheckInternetConnect::InternetErrorPopup)
      .Method("Quit", &CheckInternetConnect::Quit);
  // The text and camera references stay unlisted: Start fills them at run time.
  types.Add<TMProHyperLink>("TMProHyperLink")
      .Field("canvas", &TMProHyperLink::canvas)
      .Method("SetMessage", &TMProHyperLink::SetMessage);
  types.Add<ServicesDemo>("ServicesDemo")
      .Field("status", &ServicesDemo::status)
      .Field("track", &ServicesDemo::track)
      .Method("OpenGate", &ServicesDemo::OpenGate);
}

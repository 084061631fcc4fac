# The faces the app opens, in both builds (the skin's Roboto weights and the DejaVu Sans fallback),
# from Debian's font packages; a smoke test holds this list to what the screens open.
set(BRELMO_FONTS
  "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"
  "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"
  "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Light.ttf"
  "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Medium.ttf"
  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
)
# Each family's licence text: family name -> a file of licences/.
set(BRELMO_FONT_LICENCES
  "Roboto=Apache-2.0.txt"
  "DejaVu=Bitstream-Vera.txt"
)

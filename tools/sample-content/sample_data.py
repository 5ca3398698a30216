"""Texts and shape of the sample catalogue, cross-promotion list and games list.

Nothing here touches the disk: generate.py turns these records into files. Keep every list in a fixed
order, since that order is the order of the JSON written and so of the app's cards and tabs.
"""

from dataclasses import dataclass, field

LANGUAGES = ("en", "ru", "es", "ar")

# Season folders and their colours (background of the videos and previews of that season).
SEASON_DIRS = ("s1", "s2", "s3")
SEASON_COLOURS = {"s1": "0x3E9B4F", "s2": "0x2F7FC1", "s3": "0x7C6BC9"}

SEASON_NAMES = {
    "en": ("Forest Friends", "Sea Adventures", "Winter Tales"),
    "ru": ("Лесные друзья", "Морские приключения", "Зимние сказки"),
    "es": ("Amigos del bosque", "Aventuras en el mar", "Cuentos de invierno"),
    "ar": ("أصدقاء الغابة", "مغامرات في البحر", "حكايات الشتاء"),
}

EPISODES_PER_SEASON = 3

# Per episode number (1-based over the pack): name, description, search words.
EPISODE_TEXTS = {
    "en": [
        ("The Lost Acorn",
         "Bramble the hedgehog helps a little squirrel find the acorn she hid before winter.",
         "acorn squirrel hedgehog forest"),
        ("A Picnic in the Rain",
         "The friends planned a picnic, but the rain came too. They find out that puddles can be fun!",
         "picnic rain puddles friends"),
        ("The Singing Owl",
         "An old owl has lost her voice. Bramble and his friends teach her a new bedtime song.",
         "owl song music night"),
        ("The Little Lighthouse",
         "A tiny lighthouse is afraid of the dark sea. A friendly seagull shows it how brightly it shines.",
         "lighthouse seagull sea light"),
        ("Shells and Secrets",
         "On the beach the friends collect shells, and each shell whispers a little secret of the sea.",
         "shells beach sand secret"),
        ("The Brave Crab",
         "A shy little crab finds the courage to help a lost starfish get back home.",
         "crab starfish brave home"),
        ("The First Snowflake",
         "Everyone waits for the first snow. Bramble catches the very first snowflake on his nose!",
         "snow snowflake winter"),
        ("A Snowman's Smile",
         "The friends build a snowman, but he looks sad. What can they give him to make him smile?",
         "snowman smile carrot winter"),
        ("Warm Cocoa for Everyone",
         "After a long snowy day, Bramble makes warm cocoa and shares it with all his friends.",
         "cocoa warm friends sharing"),
    ],
    "ru": [
        ("Потерянный жёлудь",
         "Ёжик Колючка помогает маленькой белочке найти жёлудь, который она спрятала до зимы.",
         "жёлудь белка ёжик лес"),
        ("Пикник под дождём",
         "Друзья собрались на пикник, но пошёл дождь. Оказывается, по лужам тоже весело прыгать!",
         "пикник дождь лужи друзья"),
        ("Поющая сова",
         "Старая сова потеряла голос. Колючка и его друзья разучивают с ней новую колыбельную.",
         "сова песня музыка ночь"),
        ("Маленький маяк",
         "Маленький маяк боится тёмного моря. Добрая чайка показывает ему, как ярко он светит.",
         "маяк чайка море свет"),
        ("Ракушки и секреты",
         "На пляже друзья собирают ракушки, и каждая шепчет маленький секрет моря.",
         "ракушки пляж песок секрет"),
        ("Храбрый краб",
         "Застенчивый крабик набирается смелости, чтобы помочь заблудившейся морской звезде вернуться домой.",
         "краб морская звезда смелость дом"),
        ("Первая снежинка",
         "Все ждут первого снега. Колючка ловит самую первую снежинку прямо носом!",
         "снег снежинка зима"),
        ("Улыбка снеговика",
         "Друзья лепят снеговика, но он выглядит грустным. Что подарить ему, чтобы он улыбнулся?",
         "снеговик улыбка морковка зима"),
        ("Тёплое какао для всех",
         "После долгого снежного дня Колючка варит тёплое какао и угощает всех друзей.",
         "какао тепло друзья угощение"),
    ],
    "es": [
        ("La bellota perdida",
         "El erizo Pincho ayuda a una ardillita a encontrar la bellota que escondió antes del invierno.",
         "bellota ardilla erizo bosque"),
        ("Un picnic bajo la lluvia",
         "Los amigos preparan un picnic, pero llega la lluvia. ¡Descubren que los charcos también son divertidos!",
         "picnic lluvia charcos amigos"),
        ("El búho cantor",
         "Un viejo búho ha perdido la voz. Pincho y sus amigos le enseñan una nueva canción de cuna.",
         "búho canción música noche"),
        ("El pequeño faro",
         "Un faro pequeñito tiene miedo del mar oscuro. Una gaviota amable le muestra lo mucho que brilla.",
         "faro gaviota mar luz"),
        ("Conchas y secretos",
         "En la playa los amigos recogen conchas, y cada concha susurra un pequeño secreto del mar.",
         "conchas playa arena secreto"),
        ("El cangrejo valiente",
         "Un cangrejito tímido encuentra el valor para ayudar a una estrella de mar perdida a volver a casa.",
         "cangrejo estrella mar valiente casa"),
        ("El primer copo de nieve",
         "Todos esperan la primera nevada. ¡Pincho atrapa el primer copo de nieve con la nariz!",
         "nieve copo invierno"),
        ("La sonrisa del muñeco de nieve",
         "Los amigos hacen un muñeco de nieve, pero parece triste. ¿Qué le pueden regalar para que sonría?",
         "muñeco nieve sonrisa zanahoria invierno"),
        ("Chocolate caliente para todos",
         "Después de un largo día de nieve, Pincho prepara chocolate caliente y lo comparte con todos sus amigos.",
         "chocolate caliente amigos compartir"),
    ],
    "ar": [
        ("البلوطة الضائعة",
         "يساعد القنفذ شوكة سنجابة صغيرة في العثور على البلوطة التي خبأتها قبل الشتاء.",
         "بلوطة سنجاب قنفذ غابة"),
        ("نزهة تحت المطر",
         "خطط الأصدقاء لنزهة، لكن المطر جاء أيضًا. يكتشفون أن اللعب في البرك ممتع!",
         "نزهة مطر برك أصدقاء"),
        ("البومة المغنية",
         "فقدت البومة العجوز صوتها. يعلّمها شوكة وأصدقاؤه أغنية جديدة قبل النوم.",
         "بومة أغنية موسيقى ليل"),
        ("المنارة الصغيرة",
         "منارة صغيرة تخاف من البحر المظلم. يريها نورس لطيف كم يلمع ضوؤها.",
         "منارة نورس بحر ضوء"),
        ("أصداف وأسرار",
         "يجمع الأصدقاء الأصداف على الشاطئ، وكل صدفة تهمس بسرّ صغير من أسرار البحر.",
         "أصداف شاطئ رمل سر"),
        ("السلطعون الشجاع",
         "يجد سلطعون صغير خجول الشجاعة لمساعدة نجمة بحر تائهة على العودة إلى بيتها.",
         "سلطعون نجمة بحر شجاع بيت"),
        ("ندفة الثلج الأولى",
         "الجميع ينتظرون الثلج الأول. يلتقط شوكة أول ندفة ثلج على أنفه!",
         "ثلج ندفة شتاء"),
        ("ابتسامة رجل الثلج",
         "يصنع الأصدقاء رجل ثلج، لكنه يبدو حزينًا. ماذا يقدمون له ليبتسم؟",
         "رجل ثلج ابتسامة جزرة شتاء"),
        ("كاكاو دافئ للجميع",
         "بعد يوم طويل مثلج، يعدّ شوكة الكاكاو الدافئ ويشاركه مع كل أصدقائه.",
         "كاكاو دافئ أصدقاء مشاركة"),
    ],
}

# Episode numbers (1-based within a pack) that belong to the newest list.
NEW_EPISODES = frozenset({3, 8, 9})
# Episode numbers whose 32x32 preview ships with the app instead of being served (Preview32Size 0).
SHIPPED_SMALL_PREVIEW_EPISODES = frozenset({1, 5})
# Seconds after which the player pulses its "next" button; always "." as the decimal point.
NEXT_BUTTON_PUSH = ("2.5", "2", "2.75")

VIDEO_SECONDS = 3
# Shown on the card as it stands.
DURATION_TEXT = "0:03"

# Quality folder -> frame size.
VIDEO_QUALITIES = {"Series_480p": (854, 480), "Series_720p": (1280, 720)}
PREVIEW_SIZES = ("32x32", "256x256", "512x512")


@dataclass(frozen=True)
class Episode:
    language: str
    season_dir: str
    number: int          # 1-based within the pack, as the app numbers it
    name: str
    description: str
    search_words: str
    is_new: bool
    next_button_push: str
    ships_small_preview: bool

    @property
    def id(self) -> str:
        return f"{self.language}_{self.season_dir}_e{self.number:02d}.mp4"

    @property
    def picture_stem(self) -> str:
        """The id less its dot and extension: the name of the shipped small preview."""
        return self.id[:-4]

    @property
    def preview_file_name(self) -> str:
        """The id with its last three characters replaced by "jpg"."""
        return self.id[:-3] + "jpg"

    @property
    def colour(self) -> str:
        return SEASON_COLOURS[self.season_dir]


@dataclass(frozen=True)
class Season:
    name: str
    dir_name: str
    episodes: tuple


@dataclass(frozen=True)
class LanguagePack:
    code: str
    seasons: tuple


def catalogue() -> list:
    packs = []
    for code in LANGUAGES:
        texts = EPISODE_TEXTS[code]
        seasons = []
        for s_index, season_dir in enumerate(SEASON_DIRS):
            episodes = []
            for e_index in range(EPISODES_PER_SEASON):
                number = s_index * EPISODES_PER_SEASON + e_index + 1
                name, description, words = texts[number - 1]
                episodes.append(Episode(
                    language=code, season_dir=season_dir, number=number, name=name,
                    description=description, search_words=words, is_new=number in NEW_EPISODES,
                    next_button_push=NEXT_BUTTON_PUSH[e_index],
                    ships_small_preview=number in SHIPPED_SMALL_PREVIEW_EPISODES))
            seasons.append(Season(SEASON_NAMES[code][s_index], season_dir, tuple(episodes)))
        packs.append(LanguagePack(code, tuple(seasons)))
    return packs


@dataclass(frozen=True)
class CrossPromoEntry:
    id: str
    link_appstore: str
    link_google_play: str
    dev_build_only: bool
    names: dict          # language code -> name; the first member is the fallback
    colour: str


CROSS_PROMO = (
    CrossPromoEntry(
        id="puzzle_meadow", link_appstore="id1000000101",
        link_google_play="com.example.wendle.puzzlemeadow", dev_build_only=False,
        names={"en": "Puzzle Meadow", "ru": "Пазлы на лужайке", "es": "Puzles en la pradera",
               "ar": "ألغاز المرج"},
        colour="0xE5883A"),
    # Shown only in debug builds; no Arabic name, so Arabic falls back to the first member.
    CrossPromoEntry(
        id="bedtime_stars", link_appstore="id1000000102",
        link_google_play="com.example.wendle.bedtimestars", dev_build_only=True,
        names={"en": "Bedtime Stars", "ru": "Звёзды перед сном", "es": "Estrellas para dormir"},
        colour="0x2B3A78"),
    # No store link: never shown.
    CrossPromoEntry(
        id="drawing_kite", link_appstore="id1000000103", link_google_play="", dev_build_only=False,
        names={"en": "Drawing Kite", "ru": "Воздушный змей-рисовалка", "es": "Cometa de dibujos",
               "ar": "طائرة الرسم الورقية"},
        colour="0xC2466E"),
)

# The app's own brand; the games window's brand tab holds the games of this brand.
OWN_BRAND = "Wendle"
OTHER_BRAND = "Quellor"

GAME_PICTURE_SIZE = (512, 512)


@dataclass(frozen=True)
class GameTranslation:
    language: str
    name: str
    description: str
    has_picture: bool    # a picture of its own, named <BundleId>_<language>.jpg


@dataclass(frozen=True)
class Game:
    bundle_id: str
    name: str
    brand: str
    is_new: bool
    mark: float
    is_buy: bool
    apple_id: str
    description: str
    os: tuple            # numbers and member names both occur, as readers accept either
    colour: str
    translations: tuple = field(default_factory=tuple)


GAMES = (
    Game("com.example.wendle.puzzlemeadow", "{0}Puzzle{1} Meadow", OWN_BRAND, True, 4.7, False,
         "1000000101", "Drag the pieces and finish bright pictures of the meadow.", (0, 1), "0xE5883A",
         (GameTranslation("ru", "{0}Пазлы{1} на лужайке", "Перетаскивай кусочки и собирай яркие картинки лужайки.", True),
          GameTranslation("es", "{0}Puzles{1} en la pradera", "Arrastra las piezas y completa dibujos de la pradera.", True),
          GameTranslation("ar", "{0}ألغاز{1} المرج", "اسحب القطع وأكمل صور المرج الملونة.", True))),
    Game("com.example.wendle.bedtimestars", "Bedtime Stars", OWN_BRAND, False, 4.5, True,
         "1000000102", "Count the stars and listen to calm songs before sleep.", ("Android", "IOS"), "0x2B3A78",
         (GameTranslation("ru", "Звёзды перед сном", "Считай звёзды и слушай спокойные песенки перед сном.", False),
          GameTranslation("es", "Estrellas para dormir", "Cuenta las estrellas y escucha canciones tranquilas antes de dormir.", False),
          GameTranslation("ar", "نجوم قبل النوم", "عُدّ النجوم واستمع إلى أغانٍ هادئة قبل النوم.", False))),
    Game("com.example.wendle.colourbox", "Colour Box", OWN_BRAND, False, 4.2, False,
         "1000000104", "Paint the forest animals with a big box of colours.", (0,), "0x3E9B4F",
         (GameTranslation("ru", "Коробка красок", "Раскрашивай лесных зверят большой коробкой красок.", False),)),
    Game("com.example.quellor.abcrocket", "ABC Rocket", OTHER_BRAND, False, 4.4, True,
         "1000000201", "Fly a rocket through the alphabet and collect every letter.", (0, 2), "0xC2466E",
         (GameTranslation("ru", "Ракета АБВ", "Лети на ракете по алфавиту и собирай все буквы.", True),
          GameTranslation("es", "Cohete ABC", "Vuela en un cohete por el abecedario y reúne todas las letras.", False))),
    Game("com.example.quellor.countingfarm", "Counting Farm", OTHER_BRAND, True, 4.6, False,
         "1000000202", "Count the chickens, sheep and cows and help the farmer.", ("Android",), "0xD9A31F",
         (GameTranslation("ar", "مزرعة العدّ", "عُدّ الدجاج والخراف والأبقار وساعد المزارع.", False),)),
    Game("com.example.quellor.musicpond", "Music Pond", OTHER_BRAND, False, 4.1, False,
         "1000000203", "Tap the frogs and make your own little song.", (0, 1), "0x2F7FC1"),
)

/*
 * Counts the words in a space-separated string.
 */
#include <stdio.h>

/* 请勿改动主函数main和其它函数中的任何内容，仅在函数fun的花括号中填入你编写的若干语句。 */
int fun(char *s)
{
    int i, n = 0;
    /* Only a word's first character counts; testing i == 0 first keeps s[-1] from being read. */
    for (i = 0; s[i] != '\0'; i++)
        if (s[i] != ' ' && (i == 0 || s[i - 1] == ' '))
            n++;
    return n;
}

int main(void)
{
    char s1[] = "I am a student";
    char s2[] = "  there  are   five words here  ";
    printf("%d\n", fun(s1));
    printf("%d\n", fun(s2));
    return 0;
}

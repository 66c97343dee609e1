/*
 * Counts the letters a to z in either case, so the first sample gives 1 + 8 + 5 = 14 and the
 * second 0.
 */
#include <stdio.h>

/* 请勿改动主函数main和其它函数中的任何内容，仅在函数fun的花括号中填入你编写的若干语句。 */
int fun(char *s)
{
    int n = 0;
    while (*s != '\0')
    {
        if ((*s >= 'a' && *s <= 'z') || (*s >= 'A' && *s <= 'Z'))
            n++;
        s++;
    }
    return n;
}

int main(void)
{
    char s1[] = "C Language 2024, Level 2!";
    char s2[] = "12345 +-*/";
    printf("%d\n", fun(s1));
    printf("%d\n", fun(s2));
    return 0;
}
